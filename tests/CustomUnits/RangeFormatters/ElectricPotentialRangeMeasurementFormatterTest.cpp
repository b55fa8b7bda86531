/*
 * Tests ElectricPotentialRangeMeasurementFormatter: values of magnitude below 0.1 V are written in
 * millivolts and the rest in volts. There is no kilovolt band, so 2 kV reads 2000 V.
 */
#include "CustomUnits/RangeFormatters/ElectricPotentialRangeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::ElectricPotentialRangeMeasurementFormatter;
using Foundation::NSUnitElectricPotentialDifference;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;

using ElectricPotentialRangeMeasurementFormatterTest = RangeFormatterTesting::InCurrentLocale;

TEST_F(ElectricPotentialRangeMeasurementFormatterTest, WritesMillivoltsBelowATenthOfAVolt) {
  const auto volts = NSUnitElectricPotentialDifference::volts();
  // The band follows the value alone, so 99 mV stays in mV although its uncertainty is 100 mV, and
  // 100 mV already reaches volts. NaN and ∞ are written in volts.
  RangeFormatterTesting::expectRanges<ElectricPotentialRangeMeasurementFormatter, NSUnitElectricPotentialDifference>(
      2, {
             {0.05, 0.002, volts, "(50.00±2.00)mV"},
             {-0.05, 0.002, volts, "(-50.00±2.00)mV"},
             {0.0999, 0.001, volts, "(99.90±1.00)mV"},
             {0.1, 0.001, volts, "(0.10±0.00)V"},
             {99, 100, NSUnitElectricPotentialDifference::millivolts(), "(99.00±100.00)mV"},
             {100, 6, NSUnitElectricPotentialDifference::millivolts(), "(0.10±0.01)V"},
             {2, 0.5, NSUnitElectricPotentialDifference::kilovolts(), "(2000.00±500.00)V"},
             {nan, 0.001, volts, "(NaN±0.00)V"},
             {infinity, 0.25, volts, "(∞±0.25)V"},
         });
}

}  // namespace
