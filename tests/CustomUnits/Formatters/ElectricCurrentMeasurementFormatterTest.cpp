/*
 * Checks that the current formatter picks pA, nA, μA, mA or A from the number as passed, with a
 * space before pA and nA only.
 */
#include "CustomUnits/Formatters/ElectricCurrentMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitElectricCurrent.hpp"
#include "FormatterCases.hpp"

namespace {

using CustomUnits::NSUnitElectricCurrent;

TEST(ElectricCurrentMeasurementFormatterTest, BandsByTheNumberAsPassed) {
  const auto& amperes = NSUnitElectricCurrent::amperes();
  CustomUnits::ElectricCurrentMeasurementFormatter formatter;
  // 50 mA is compared as 50, so it falls in the ampere band and is converted to 0.05A. 0.1 A
  // already reads 0.1A, so each band starts at a tenth of its unit. NaN ends in A.
  fixtures::expectTexts<CustomUnits::ElectricCurrentMeasurementFormatter, Foundation::NSUnitElectricCurrent>(
      formatter, {
                     {5e-11, amperes, "50 pA"},
                     {1e-10, amperes, "0.1 nA"},
                     {5e-8, amperes, "50 nA"},
                     {5e-5, amperes, "50μA"},
                     {0.05, amperes, "50mA"},
                     {0.1, amperes, "0.1A"},
                     {-3, amperes, "-3A"},
                     {50, NSUnitElectricCurrent::milliamperes(), "0.05A"},  // compared as 50
                     {fixtures::nan, amperes, "NaNA"},
                 });
}

}  // namespace
