/*
 * Tests Measurement, a value tied to a shared unit, and NSMeasurement. Conversion goes through the
 * dimension's base unit with each unit's linear converter, in both directions. A unit equal to the
 * measurement's own leaves the value as it is, and a null unit anywhere throws
 * std::invalid_argument. NSMeasurement converts only within one dimension, and a plain NSUnit
 * converts only to an equal unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSMeasurement.hpp"
#include "Platform/Foundation/Units/NSUnitDuration.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"
#include "Platform/Foundation/Units/NSUnitTemperature.hpp"

namespace {

using namespace Foundation;

TEST(MeasurementTest, ConvertsThroughTheBaseUnit) {
  const Measurement<NSUnitLength> run(5, NSUnitLength::kilometers());
  const auto inMeters = run.converted(NSUnitLength::meters());
  // 5 km times the kilometer coefficient 1000 is 5000 in the base unit, and meters, the base,
  // needs no further scaling.
  EXPECT_EQ(inMeters.value, 5000);
  EXPECT_EQ(inMeters.unit(), NSUnitLength::meters());
  // The comparison is exact, so the step from 5000 m to millimeters must land on 5e6 with no
  // rounding.
  EXPECT_EQ(run.converted(NSUnitLength::millimeters()).value, 5e6);
  EXPECT_DOUBLE_EQ(Measurement<NSUnitMass>(3, NSUnitMass::grams()).converted(NSUnitMass::micrograms()).value, 3e6);

  auto hours = Measurement<NSUnitDuration>(90, NSUnitDuration::minutes());
  // convert changes value and unit together, in place: 90 min is 5400 s, and 5400 / 3600 is 1.5
  // hr.
  hours.convert(NSUnitDuration::hours());
  EXPECT_EQ(hours.value, 1.5);
  EXPECT_EQ(hours.unit()->symbol(), "hr");
}

TEST(MeasurementTest, UsesTheConverterConstantBothWays) {
  const auto celsius =
      std::make_shared<const NSUnitTemperature>("°C", std::make_shared<const NSUnitConverterLinear>(1, 273.15));
  EXPECT_DOUBLE_EQ(Measurement<NSUnitTemperature>(25, celsius).converted(NSUnitTemperature::kelvin()).value, 298.15);
  EXPECT_DOUBLE_EQ(Measurement<NSUnitTemperature>(0, NSUnitTemperature::kelvin()).converted(celsius).value, -273.15);
}

TEST(MeasurementTest, EqualUnitsKeepTheValueUntouched) {
  // A unit equal to the measurement's own (same symbol and converter) takes no arithmetic at all.
  const auto otherMeters = std::make_shared<const NSUnitLength>("m", std::make_shared<const NSUnitConverterLinear>(1));
  const Measurement<NSUnitLength> nan(std::nan(""), NSUnitLength::meters());
  // NaN is never equal to itself, so only isnan can show it came through.
  EXPECT_TRUE(std::isnan(nan.converted(otherMeters).value));
  // The result carries the requested unit object, not the original one, though the two are equal.
  EXPECT_EQ(Measurement<NSUnitLength>(0.1, NSUnitLength::meters()).converted(otherMeters).unit(), otherMeters);
}

TEST(MeasurementTest, RefusesANullUnit) {
  EXPECT_THROW(Measurement<NSUnitLength>(1, nullptr), std::invalid_argument);
  EXPECT_THROW((void)Measurement<NSUnitLength>(1, NSUnitLength::meters()).converted(nullptr), std::invalid_argument);
  EXPECT_THROW(NSMeasurement(1, nullptr), std::invalid_argument);
  EXPECT_THROW(NSUnitLength("m", nullptr), std::invalid_argument);
}

TEST(NSMeasurementTest, CarriesValueAndUnitAndConvertsWithinADimension) {
  const NSMeasurement grams(Measurement<NSUnitMass>(2.5, NSUnitMass::grams()));
  EXPECT_EQ(grams.doubleValue(), 2.5);
  EXPECT_EQ(grams.unit(), NSUnitMass::grams());

  ASSERT_TRUE(grams.canBeConvertedToUnit(*NSUnitMass::kilograms()));
  const auto kilograms = grams.measurementByConvertingToUnit(NSUnitMass::kilograms());
  // 2.5 g is 0.0025 kg, and the comparison is exact.
  EXPECT_EQ(kilograms->doubleValue(), 0.0025);
  EXPECT_EQ(kilograms->unit(), NSUnitMass::kilograms());

  EXPECT_FALSE(grams.canBeConvertedToUnit(*NSUnitLength::meters()));
  // A unit of another dimension throws rather than giving an empty result.
  EXPECT_THROW((void)grams.measurementByConvertingToUnit(NSUnitLength::meters()), std::invalid_argument);
  EXPECT_THROW((void)grams.measurementByConvertingToUnit(nullptr), std::invalid_argument);

  // A plain unit converts only to an equal one, and keeps its value.
  const NSMeasurement count(7, std::make_shared<const NSUnit>("items"));
  EXPECT_FALSE(count.canBeConvertedToUnit(*NSUnitMass::grams()));
  // A second "items" unit is a different object but an equal one, so the conversion is allowed and
  // 7 is kept.
  EXPECT_EQ(count.measurementByConvertingToUnit(std::make_shared<const NSUnit>("items"))->doubleValue(), 7);
}

}  // namespace
