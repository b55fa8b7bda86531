/*
 * Tests CustomUnits' Measurement across several behaviours. It checks the unit and positive zero
 * that a default-built measurement holds for each family, and the labelled factories that keep
 * their argument in the named unit. It also covers the reference densities, the electron-volt
 * constant read from several threads at once, and the narrowing of a value to float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "CustomUnits/Measurement.hpp"

namespace {

using namespace CustomUnits;
using Foundation::NSUnitPressure;
using Foundation::NSUnitTemperature;

// Each family has its own default unit, such as kilometres per second for speed and megapascals
// for pressure, and UnitNumber's symbol is empty. The zero must be +0, not -0.0.
TEST(MeasurementTest, ZeroMeasurementsUseTheirFamilysUnit) {
  struct Case {
    std::string symbol;
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {Measurement<UnitRate>().unit()->symbol(), Measurement<UnitRate>().value, "s⁻¹"},
      {Measurement<Foundation::NSUnitSpeed>().unit()->symbol(), Measurement<Foundation::NSUnitSpeed>().value, "km/s"},
      {Measurement<NSUnitPressure>().unit()->symbol(), Measurement<NSUnitPressure>().value, "MPa"},
      {Measurement<UnitMolarHeatCapacity>().unit()->symbol(), Measurement<UnitMolarHeatCapacity>().value, "kJ/mol∙K"},
      {Measurement<Foundation::NSUnitDuration>().unit()->symbol(), Measurement<Foundation::NSUnitDuration>().value,
       "s"},
      {Measurement<UnitNumber>().unit()->symbol(), Measurement<UnitNumber>().value, ""},
      {Measurement<Foundation::NSUnitAngle>().unit()->symbol(), Measurement<Foundation::NSUnitAngle>().value, "°"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.symbol, c.expected);
    EXPECT_EQ(c.value, 0.0);
    EXPECT_FALSE(std::signbit(c.value));
  }
  EXPECT_EQ(Measurement<UnitRate>().unit(), UnitRate::perSeconds());
  EXPECT_EQ(Measurement<Foundation::NSUnitSpeed>().unit(), NSUnitSpeed::kilometersPerSecond());
}

TEST(MeasurementTest, LabelledFactoriesKeepTheValueInTheirUnit) {
  // 2 days converts to exactly 48 hours, while minutes(90) stays 90 minutes, unconverted.
  const auto days = Measurement<Foundation::NSUnitDuration>::days(2);
  EXPECT_EQ(days.unit(), NSUnitDuration::days());
  EXPECT_EQ(days.converted(NSUnitDuration::hours()).value, 48);

  const auto minutes = Measurement<Foundation::NSUnitDuration>::minutes(90);
  EXPECT_EQ(minutes.value, 90);
  EXPECT_EQ(minutes.unit(), NSUnitDuration::minutes());

  // A rad is a hundredth of a gray, so 250 rad is 2.5 Gy. The electron-volt case compares exactly
  // with EXPECT_EQ, not within a tolerance.
  EXPECT_DOUBLE_EQ(Measurement<UnitRadiationDose>::rads(250).converted(UnitRadiationDose::grays()).value, 2.5);
  EXPECT_EQ(Measurement<UnitEnergyDensity>::electronVoltsPerMeterSquared(1)
                .converted(UnitEnergyDensity::joulesPerMeterSquared())
                .value,
            1.6021766208e-19);
  EXPECT_EQ(Measurement<Foundation::NSUnitEnergy>::electronVolts(3).unit(), NSUnitEnergy::electronVolts());
  EXPECT_EQ(Measurement<UnitMolarHeatCapacity>::joulesPerMolKelvin(4).unit(),
            UnitMolarHeatCapacity::joulesPerMolKelvin());
  EXPECT_EQ(Measurement<NSUnitPressure>::gigapascals(4).unit(), NSUnitPressure::gigapascals());
  EXPECT_EQ(Measurement<Foundation::NSUnitLength>::nanometers(4).unit(), NSUnitLength::nanometers());

  // The factories check no range: -5 K, NaN and negative infinity are all kept as given.
  const auto kelvin = Measurement<NSUnitTemperature>::kelvin(-5);
  EXPECT_EQ(kelvin.value, -5);
  EXPECT_EQ(kelvin.unit(), NSUnitTemperature::kelvin());
  EXPECT_TRUE(std::isnan(Measurement<UnitRate>::perSeconds(std::nan("")).value));
  EXPECT_EQ(Measurement<UnitNumber>::number(-std::numeric_limits<double>::infinity()).value,
            -std::numeric_limits<double>::infinity());
}

TEST(MeasurementTest, ReferenceDensities) {
  // Platinum reads 21.4 g/cm³ and silicate 3.2 g/cm³. Silicate itself is held in kilograms per
  // cubic metre, whose number is 1000 times the g/cm³ one.
  EXPECT_DOUBLE_EQ(Measurement<UnitDensity>::platinum().converted(UnitDensity::gramsPerCentimeterCubed()).value, 21.4);
  EXPECT_DOUBLE_EQ(Measurement<UnitDensity>::silicate().converted(UnitDensity::gramsPerCentimeterCubed()).value, 3.2);
  EXPECT_EQ(Measurement<UnitDensity>::silicate().unit(), UnitDensity::kilogramsPerMeterCubed());
}

TEST(MeasurementTest, JoulesPerElectronVoltIsComputedOnceAndExact) {
  // Six threads ask for ev() at once, each writing only its own slot, and every read must be the
  // exact constant. All threads are joined before any slot is read.
  std::vector<double> seen(6);
  std::vector<std::thread> readers;
  for (auto& slot : seen) {
    readers.emplace_back([&slot] { slot = Measurement<Foundation::NSUnitEnergy>::ev(); });
  }
  for (auto& reader : readers) {
    reader.join();
  }
  for (const double ev : seen) {
    EXPECT_EQ(ev, 1.6021766208e-19);
  }
}

TEST(MeasurementTest, FloatValueRoundsToSinglePrecision) {
  const auto of = [](double value) { return floatValue(Measurement<UnitNumber>::number(value)); };
  EXPECT_EQ(of(0.1), 0.1f);
  EXPECT_EQ(of(1e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(of(-1e39), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(of(std::nan(""))));
  // Just past the largest float rounds back to it; from halfway to the next power of two it overflows.
  constexpr double largest = std::numeric_limits<float>::max();
  // Near the float maximum, floats are 2^104 apart. Adding 2^102 is a quarter step and rounds back
  // down. Adding 2^103 is exactly half a step, a tie that the maximum's odd last bit breaks upward
  // into infinity.
  EXPECT_EQ(of(largest + 0x1p102), std::numeric_limits<float>::max());
  EXPECT_EQ(of(-(largest + 0x1p102)), -std::numeric_limits<float>::max());
  EXPECT_EQ(of(largest + 0x1p103), std::numeric_limits<float>::infinity());
  // Ties go to even: 1 + 2^-24 lies halfway between 1 and the next float.
  EXPECT_EQ(of(1 + 0x1p-24), 1.0f);
  // The value in its own unit, not converted to the base unit.
  EXPECT_EQ(floatValue(Measurement<Foundation::NSUnitDuration>::days(1.5)), 1.5f);
}

}  // namespace
