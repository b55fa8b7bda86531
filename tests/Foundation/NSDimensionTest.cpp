/*
 * Exercises the unit classes. Predefined units come back as one shared object per unit, even when
 * several threads ask for one at once, and conversions between units of a dimension are checked
 * against known scales. Equality compares symbol and converter, and only predefined units carry an
 * identifier for formatters. A caller's unit with a predefined unit's symbol and converter equals
 * it yet lacks that identifier, and the dimension follows the class rather than the symbol or
 * scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/NSDimension.hpp"
#include "Platform/Foundation/NSUnitAngle.hpp"
#include "Platform/Foundation/NSUnitDuration.hpp"
#include "Platform/Foundation/NSUnitElectricCharge.hpp"
#include "Platform/Foundation/NSUnitElectricCurrent.hpp"
#include "Platform/Foundation/NSUnitElectricPotentialDifference.hpp"
#include "Platform/Foundation/NSUnitEnergy.hpp"
#include "Platform/Foundation/NSUnitLength.hpp"
#include "Platform/Foundation/NSUnitMass.hpp"
#include "Platform/Foundation/NSUnitPower.hpp"
#include "Platform/Foundation/NSUnitPressure.hpp"
#include "Platform/Foundation/NSUnitSpeed.hpp"
#include "Platform/Foundation/NSUnitTemperature.hpp"

namespace {

using namespace Foundation;

// A converter from a coefficient and constant, in the shared form that a custom unit's constructor
// takes.
std::shared_ptr<const NSUnitConverterLinear> linear(double coefficient, double constant = 0) {
  return std::make_shared<const NSUnitConverterLinear>(coefficient, constant);
}

TEST(NSDimensionTest, PredefinedUnitsAreSharedObjects) {
  EXPECT_EQ(NSUnitLength::meters(), NSUnitLength::meters());
  EXPECT_EQ(NSUnitLength::baseUnit(), NSUnitLength::meters());
  EXPECT_EQ(NSUnitPressure::baseUnit(), NSUnitPressure::newtonsPerMetersSquared());

  // Each of the eight threads writes only its own slot, and every thread is joined before any slot
  // is read, so any contention lies inside picograms() itself; every thread must get the object a
  // later call returns.
  std::vector<const NSUnitMass*> seen(8);
  std::vector<std::thread> readers;
  for (auto& slot : seen) {
    readers.emplace_back([&slot] { slot = NSUnitMass::picograms().get(); });
  }
  for (auto& reader : readers) {
    reader.join();
  }
  for (const auto* unit : seen) {
    EXPECT_EQ(unit, NSUnitMass::picograms().get());
  }
}

// Units with a prefix a formatter must tell apart by their symbols' code points.
TEST(NSDimensionTest, MicroUnitsUseTheMicroSign) {
  EXPECT_EQ(NSUnitDuration::microseconds()->symbol(), "\u00B5s");
  EXPECT_EQ(NSUnitMass::micrograms()->symbol(), "\u00B5g");
  EXPECT_EQ(NSUnitLength::micrometers()->symbol(), "\u00B5m");
  EXPECT_EQ(NSUnitElectricPotentialDifference::microvolts()->symbol(), "\u00B5V");
  EXPECT_EQ(NSUnitPressure::newtonsPerMetersSquared()->symbol(), "N/m\u00B2");
}

TEST(NSDimensionTest, ConvertsBetweenPredefinedUnits) {
  struct Case {
    const char* name;
    double value;
    const NSDimension& from;
    const NSDimension& to;
    double expected;
  };
  // Expected values follow from the scales: 1.5 hours is 1.5 × 3600 = 5400 seconds, and 2
  // megavolts is 2e6 volts, or 2e9 millivolts. EXPECT_DOUBLE_EQ allows for rounding within four
  // units in the last place.
  const Case cases[] = {
      {"hr -> s", 1.5, *NSUnitDuration::hours(), *NSUnitDuration::seconds(), 5400},
      {"ms -> min", 90000, *NSUnitDuration::milliseconds(), *NSUnitDuration::minutes(), 1.5},
      {"kWh -> kJ", 1, *NSUnitEnergy::kilowattHours(), *NSUnitEnergy::kilojoules(), 3600},
      {"MV -> mV", 2, *NSUnitElectricPotentialDifference::megavolts(), *NSUnitElectricPotentialDifference::millivolts(),
       2e9},
      {"µA -> mA", 250, *NSUnitElectricCurrent::microamperes(), *NSUnitElectricCurrent::milliamperes(), 0.25},
      {"ng -> mg", 5000, *NSUnitMass::nanograms(), *NSUnitMass::milligrams(), 0.005},
      {"GPa -> MPa", 1.5, *NSUnitPressure::gigapascals(), *NSUnitPressure::megapascals(), 1500},
      {"nm -> µm", 1500, *NSUnitLength::nanometers(), *NSUnitLength::micrometers(), 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(detail::convert(c.value, c.from, c.to), c.expected);
  }
}

TEST(NSDimensionTest, EqualityIsSymbolAndConverter) {
  const NSUnitLength meters("m", linear(1));
  EXPECT_TRUE(meters.isEqual(*NSUnitLength::meters()));
  // The same symbol with a converter that adds a constant is another unit, and so is the same
  // converter under another symbol.
  EXPECT_FALSE(meters.isEqual(NSUnitLength("m", linear(1, 1))));
  EXPECT_FALSE(meters.isEqual(NSUnitLength("metre", linear(1))));
  // A plain unit is equal to any unit of its symbol; a dimension unit only to dimension units.
  EXPECT_TRUE(NSUnit("m").isEqual(meters));
  EXPECT_FALSE(meters.isEqual(NSUnit("m")));
}

TEST(NSDimensionTest, OnlyPredefinedUnitsCarryAFormatterIdentifier) {
  EXPECT_EQ(NSUnitSpeed::metersPerSecond()->measureUnitIdentifier(), "meter-per-second");
  EXPECT_EQ(NSUnitEnergy::kilowattHours()->measureUnitIdentifier(), "kilowatt-hour");
  EXPECT_EQ(NSUnitAngle::degrees()->measureUnitIdentifier(), "degree");
  // Coulombs are predefined yet are expected to carry no identifier.
  EXPECT_EQ(NSUnitElectricCharge::coulombs()->measureUnitIdentifier(), "");
  // The same symbol and converter, made by a caller: a custom unit for the formatter.
  EXPECT_EQ(NSUnitPower("W", linear(1)).measureUnitIdentifier(), "");
}

TEST(NSDimensionTest, DimensionsAreTheirClasses) {
  // A length unit of any symbol and scale shares meters' dimension, while meters per second, of
  // another class, does not.
  EXPECT_TRUE(NSUnitLength::meters()->isSameDimension(NSUnitLength("RJ", linear(71398000))));
  EXPECT_FALSE(NSUnitLength::meters()->isSameDimension(*NSUnitSpeed::metersPerSecond()));
}

}  // namespace
