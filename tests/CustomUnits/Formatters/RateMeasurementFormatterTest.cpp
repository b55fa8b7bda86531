/*
 * Checks that the rate formatter writes slow rates per day, hour or minute, and faster ones per
 * second, with powers of ten from 1000 per second.
 */
#include "CustomUnits/Formatters/RateMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::RateMeasurementFormatter;
using CustomUnits::UnitRate;

TEST(RateMeasurementFormatterTest, SlowRatesPerDayHourOrMinute) {
  const auto& perSecond = UnitRate::perSeconds();
  // One per hour in per-second terms. Just below it, the value is written per day: about 0.000278
  // × 86400 rounds to 24.
  const double perHourThreshold = 1.0 / 3600;
  RateMeasurementFormatter formatter;
  // Each band starts at one of its own unit: 1/60 s⁻¹ is 1 min⁻¹. 0.49 s⁻¹ is 29.4 per minute and
  // rounds to 29. Seconds take over from 0.5 s⁻¹, 0.001 per minute is compared as 0.001, and
  // -infinity becomes "?".
  fixtures::expectTexts<RateMeasurementFormatter, UnitRate>(
      formatter, {
                     {std::nextafter(perHourThreshold, 0.0), perSecond, "24 d⁻¹"},
                     {perHourThreshold, perSecond, "1 h⁻¹"},
                     {1.0 / 60, perSecond, "1 min⁻¹"},
                     {0.49, perSecond, "29 min⁻¹"},
                     {-0.49, perSecond, "-29 min⁻¹"},
                     {0.5, perSecond, "0.5 s⁻¹"},
                     {999.9, perSecond, "1000 s⁻¹"},
                     {1000, perSecond, "10³s⁻¹"},
                     {0.001, UnitRate::perMinutes(), "0.06 h⁻¹"},  // compared as 0.001
                     {fixtures::nan, perSecond, "NaN s⁻¹"},
                     {-fixtures::infinity, perSecond, "?s⁻¹"},
                 });
}

}  // namespace
