/*
 * Checks that the charge formatter picks fC, pC, nC or µC from the number as passed, without first
 * converting it to coulombs, and writes everything from the µC band upward in µC.
 */
#include "CustomUnits/Formatters/ElectricChargeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"
#include "FormatterCases.hpp"

namespace {

using CustomUnits::NSUnitElectricCharge;
using fixtures::Case;

TEST(ElectricChargeMeasurementFormatterTest, BandsByTheNumberAsPassed) {
  const auto& coulombs = NSUnitElectricCharge::coulombs();
  CustomUnits::ElectricChargeMeasurementFormatter formatter;
  // Each band starts at one tenth of its unit: 1e-13 C is already 0.1 pC. 5 nC is compared as 5,
  // lands in the µC band and is converted to 0.005 µC. NaN and infinity also take µC.
  fixtures::expectTexts<CustomUnits::ElectricChargeMeasurementFormatter, Foundation::NSUnitElectricCharge>(
      formatter, {
                     {5e-14, coulombs, "50 fC"},
                     {1e-13, coulombs, "0.1 pC"},
                     {-2e-9, coulombs, "-2 nC"},
                     {1e-8, coulombs, "0.01 µC"},
                     {1, coulombs, "1000000 µC"},
                     {5, NSUnitElectricCharge::nanocoulombs(), "0.005 µC"},  // compared as 5
                     {fixtures::nan, coulombs, "NaN µC"},
                     {fixtures::infinity, coulombs, "∞ µC"},
                 });
}

}  // namespace
