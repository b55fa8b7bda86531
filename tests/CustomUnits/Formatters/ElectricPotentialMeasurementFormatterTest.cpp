/*
 * Checks the potential formatter's ladder from μV to MV, and a lasting side effect. Writing in the
 * upper part of a unit's band sets the number formatter's maximum fraction digits to zero, and
 * that setting stays for every later call on the same formatter.
 */
#include "CustomUnits/Formatters/ElectricPotentialMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::ElectricPotentialMeasurementFormatter;
using Foundation::Measurement;
using Foundation::NSUnitElectricPotentialDifference;

TEST(ElectricPotentialMeasurementFormatterTest, BandsByTheValueInVolts) {
  const auto& volts = NSUnitElectricPotentialDifference::volts();
  ElectricPotentialMeasurementFormatter formatter;
  // Each unit takes over at 0.9 of itself: 0.0009 V is 0.9mV, 900 V is 0.9kV and 900000 V is
  // 0.9MV. 5000 mV stays 5000mV, and infinity ends in MV.
  fixtures::expectTexts<ElectricPotentialMeasurementFormatter, NSUnitElectricPotentialDifference>(
      formatter, {
                     {0.000005, volts, "5μV"},
                     {0.00001, volts, "10μV"},
                     {0.0009, volts, "0.9mV"},
                     {0.5, volts, "500mV"},
                     {0.9, volts, "0.9V"},
                     {5, volts, "5V"},
                     {5000, NSUnitElectricPotentialDifference::millivolts(), "5000mV"},  // as passed
                     {-10, volts, "-10V"},
                     {900, volts, "0.9kV"},
                     {950, volts, "0.95kV"},
                     {10000, volts, "10kV"},
                     {900000, volts, "0.9MV"},
                     {1e7, volts, "10MV"},
                     {fixtures::infinity, volts, "∞MV"},
                     {fixtures::nan, NSUnitElectricPotentialDifference::kilovolts(), "NaNkV"},
                 });
}

// The fraction-digit change only shows once significant digits are turned off. With significant
// digits on, the number formatter ignores fraction digits.
TEST(ElectricPotentialMeasurementFormatterTest, UpperPartOfAUnitDropsTheFractionDigitsForGood) {
  ElectricPotentialMeasurementFormatter formatter;
  auto& numbers = formatter.numberFormatter();
  numbers.setUsesSignificantDigits(false);  // so that the fraction digits shape the text
  numbers.setMaximumFractionDigits(3);
  const auto& volts = NSUnitElectricPotentialDifference::volts();
  // 0.0055 V falls in the lower part of the mV band, so the three fraction digits are kept and
  // 5.5mV is written.
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(0.0055, volts)), "5.5mV");
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(fixtures::nan, volts)), "NaNV");
  EXPECT_EQ(numbers.maximumFractionDigits(), 3);  // NaN changes nothing
  // 0.5 V is 500 mV, which lies in the upper part of that band and triggers the switch to zero
  // fraction digits.
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(0.5, volts)), "500mV");
  EXPECT_EQ(numbers.maximumFractionDigits(), 0);
  // A band that changes nothing now writes with no fraction digits as well.
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(0.0055, volts)), "6mV");
  // With zero fraction digits, 2.5 comes out as 2.
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(2.5, volts)), "2V");
}

// Under the default significant-digit setting, the zero fraction digits left by 550mV do not stop
// 0.0055 V from being written as 5.5mV.
TEST(ElectricPotentialMeasurementFormatterTest, SignificantDigitsStillShapeTheTextAfterTheChange) {
  ElectricPotentialMeasurementFormatter formatter;
  const auto& volts = NSUnitElectricPotentialDifference::volts();
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(0.55, volts)), "550mV");
  EXPECT_EQ(formatter.numberFormatter().maximumFractionDigits(), 0);
  EXPECT_EQ(formatter.string(Measurement<NSUnitElectricPotentialDifference>(0.0055, volts)), "5.5mV");
}

}  // namespace
