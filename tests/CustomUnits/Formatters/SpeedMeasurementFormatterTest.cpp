/*
 * Checks that SpeedMeasurementFormatter writes speeds below 100 m/s in metres per second, with no
 * space before the symbol, and larger ones in kilometres per second after a space. A speed given
 * in another unit is converted first. A FractionDigits count turns off significant digits and uses
 * fixed fraction digits instead.
 */
#include "CustomUnits/Formatters/SpeedMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"
#include "FormatterCases.hpp"

namespace {

using CustomUnits::NSUnitSpeed;
using CustomUnits::SpeedMeasurementFormatter;

TEST(SpeedMeasurementFormatterTest, KilometresPerSecondFromAHundredMetresPerSecond) {
  const auto& metresPerSecond = NSUnitSpeed::metersPerSecond();
  SpeedMeasurementFormatter formatter;
  // 99.9 m/s is written as 100 yet stays in m/s, so the unit is chosen before rounding. 0.05 km/s
  // becomes 50m/s, and -250 m/s goes to km/s, so the switch follows the magnitude.
  fixtures::expectTexts<SpeedMeasurementFormatter, Foundation::NSUnitSpeed>(
      formatter, {
                     {99.9, metresPerSecond, "100m/s"},
                     {100, metresPerSecond, "0.1 km/s"},
                     {0.05, NSUnitSpeed::kilometersPerSecond(), "50m/s"},
                     {-250, metresPerSecond, "-0.25 km/s"},
                     {fixtures::nan, metresPerSecond, "NaN km/s"},
                 });
}

TEST(SpeedMeasurementFormatterTest, FixedFractionDigitsInsteadOfSignificantDigits) {
  SpeedMeasurementFormatter formatter(SpeedMeasurementFormatter::FractionDigits{2});
  const auto& numbers = formatter.numberFormatter();
  EXPECT_FALSE(numbers.usesSignificantDigits());
  EXPECT_EQ(numbers.minimumIntegerDigits(), 1);
  EXPECT_EQ(numbers.minimumFractionDigits(), 2);
  EXPECT_EQ(numbers.maximumFractionDigits(), 2);
  fixtures::expectTexts<SpeedMeasurementFormatter, Foundation::NSUnitSpeed>(
      formatter, {
                     {12.3456, NSUnitSpeed::metersPerSecond(), "12.35m/s"},
                     {250, NSUnitSpeed::metersPerSecond(), "0.25 km/s"},
                     {3, NSUnitSpeed::metersPerSecond(), "3.00m/s"},
                 });
}

}  // namespace
