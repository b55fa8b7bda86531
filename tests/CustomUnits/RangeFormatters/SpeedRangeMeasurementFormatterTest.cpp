/*
 * Checks that the speed range formatter writes m/s while the value's magnitude is below 100 m/s
 * and km/s from there up, with the uncertainty following into the same unit. The input unit does
 * not decide the output: 0.05 km/s is 50 m/s, below the cut, so it is written as 50.00 m/s. NaN
 * and infinity land in km/s, so 500 m/s of uncertainty shows as 0.50.
 */
#include "CustomUnits/RangeFormatters/SpeedRangeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"
#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::NSUnitSpeed;
using CustomUnits::SpeedRangeMeasurementFormatter;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;

using SpeedRangeMeasurementFormatterTest = RangeFormatterTesting::InCurrentLocale;

TEST_F(SpeedRangeMeasurementFormatterTest, WritesKilometresPerSecondFromAHundredMetresPerSecond) {
  const auto metersPerSecond = NSUnitSpeed::metersPerSecond();
  RangeFormatterTesting::expectRanges<SpeedRangeMeasurementFormatter, Foundation::NSUnitSpeed>(
      2, {
             {99, 1, metersPerSecond, "(99.00±1.00)m/s"},
             {-99.5, 1, metersPerSecond, "(-99.50±1.00)m/s"},
             {100, 10, metersPerSecond, "(0.10±0.01)km/s"},
             {0.05, 0.001, NSUnitSpeed::kilometersPerSecond(), "(50.00±1.00)m/s"},
             {12, 0.5, NSUnitSpeed::kilometersPerSecond(), "(12.00±0.50)km/s"},
             {nan, 500, metersPerSecond, "(NaN±0.50)km/s"},
             {infinity, 500, metersPerSecond, "(∞±0.50)km/s"},
         });
}

}  // namespace
