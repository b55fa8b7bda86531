/*
 * Checks where TimeMeasurementFormatter moves between microseconds, milliseconds, seconds,
 * minutes, hours and days, and how it writes huge and non-finite durations. Only the days symbol
 * follows a space.
 */
#include "CustomUnits/Formatters/TimeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "CustomUnits/Dimensions/NSUnitDuration.hpp"
#include "FormatterCases.hpp"

namespace {

using CustomUnits::NSUnitDuration;
using CustomUnits::TimeMeasurementFormatter;

TEST(TimeMeasurementFormatterTest, UnitsSwitchAtOneAndAHalfOfTheNextOne) {
  const auto& seconds = NSUnitDuration::seconds();
  TimeMeasurementFormatter formatter;
  // Below a second the switch comes at 90 of the smaller unit: 9e-5 s reads 0.09 ms, and 90 ms
  // reads 0.09 s. From there on it comes at one and a half of the next unit: 90 s, 5400 s and
  // 129600 s. The double just below 129600 s stays in hours as 36h.
  fixtures::expectTexts<TimeMeasurementFormatter, Foundation::NSUnitDuration>(
      formatter, {
                     {0, seconds, "0μs"},
                     {8.9e-5, seconds, "89μs"},
                     {9e-5, seconds, "0.09ms"},
                     {0.09, seconds, "0.09s"},
                     {90, seconds, "1.5min"},
                     {-120, seconds, "-2min"},
                     {5400, seconds, "1.5h"},
                     {std::nextafter(129600.0, 0.0), seconds, "36h"},
                     {129600, seconds, "1.5 d"},
                     {3, NSUnitDuration::days(), "3 d"},
                 });
}

TEST(TimeMeasurementFormatterTest, DaysEndAtTenToTheNinetyNineSeconds) {
  TimeMeasurementFormatter formatter;
  const auto& seconds = NSUnitDuration::seconds();
  // The number formatter writes at most 42 integer digits, the lowest ones, as the platform's does: so
  // these two read as zero, in days and in the seconds passed.
  fixtures::expectTexts<TimeMeasurementFormatter, Foundation::NSUnitDuration>(
      formatter, {
                     {1e99, seconds, "0 d"},
                     {1e100, seconds, "0s"},
                     {1e40, seconds, "120000000000000000000000000000000000 d"},
                 });
  // Non-finite values keep the unit they were given in, so infinite hours are not sent to seconds
  // the way 1e100 s is.
  fixtures::expectTexts<TimeMeasurementFormatter, Foundation::NSUnitDuration>(
      formatter, {
                     {fixtures::infinity, NSUnitDuration::hours(), "∞h"},
                     {fixtures::nan, NSUnitDuration::minutes(), "NaNmin"},
                 });
}

}  // namespace
