/*
 * Tests ElectricChargeRangeMeasurementFormatter, which writes a value and its uncertainty in
 * femto-, pico-, nano- or microcoulombs. It picks the band from the value's charge in coulombs.
 */
#include "CustomUnits/RangeFormatters/ElectricChargeRangeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"
#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::ElectricChargeRangeMeasurementFormatter;
using CustomUnits::NSUnitElectricCharge;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;

using ElectricChargeRangeMeasurementFormatterTest = RangeFormatterTesting::InCurrentLocale;

TEST_F(ElectricChargeRangeMeasurementFormatterTest, ChoosesTheUnitFromTheChargeInCoulombs) {
  const auto coulombs = NSUnitElectricCharge::coulombs();
  // Bands start at 1e-13 C for pC, 1e-11 C for nC and 1e-8 C for µC. There is nothing above µC, so
  // 1 C reads 1000000.00 µC. A negative value is placed by its magnitude, and NaN and -∞ land in
  // µC. At 1e-11 C the uncertainty, 0.001 nC, rounds to 0.00.
  RangeFormatterTesting::expectRanges<ElectricChargeRangeMeasurementFormatter, Foundation::NSUnitElectricCharge>(
      2, {
             {5e-14, 1e-15, coulombs, "(50.00±1.00)fC"},
             {9.99e-14, 1e-15, coulombs, "(99.90±1.00)fC"},
             {1e-13, 1e-14, coulombs, "(0.10±0.01)pC"},
             {5e-12, 1e-13, coulombs, "(5.00±0.10)pC"},
             {1e-11, 1e-12, coulombs, "(0.01±0.00)nC"},
             {-2e-9, 1e-10, coulombs, "(-2.00±0.10)nC"},
             {1e-8, 1e-9, coulombs, "(0.01±0.00)µC"},
             {1, 0.5, coulombs, "(1000000.00±500000.00)µC"},
             {nan, 1e-6, coulombs, "(NaN±1.00)µC"},
             {-infinity, 1e-6, coulombs, "(-∞±1.00)µC"},
         });
}

// The bands are coulombs: a charge given in another unit is placed by its charge, not by its number.
TEST_F(ElectricChargeRangeMeasurementFormatterTest, PlacesAChargeGivenInAnotherUnitByItsCharge) {
  // 0.005 µC is 5e-9 C, which falls inside the nanocoulomb band.
  RangeFormatterTesting::expectRanges<ElectricChargeRangeMeasurementFormatter, Foundation::NSUnitElectricCharge>(
      2, {
             {5, 0.1, NSUnitElectricCharge::nanocoulombs(), "(5.00±0.10)nC"},
             {50, 2, NSUnitElectricCharge::femtocoulombs(), "(50.00±2.00)fC"},
             {0.005, 0.0001, NSUnitElectricCharge::microcoulombs(), "(5.00±0.10)nC"},
         });
}

TEST_F(ElectricChargeRangeMeasurementFormatterTest, WritesTheFirstTwoOfLongerListsAndNothingForShortOnes) {
  const auto coulombs = NSUnitElectricCharge::coulombs();
  ElectricChargeRangeMeasurementFormatter formatter(1);
  // Only the first two measurements are written, with one fraction digit here. A list of one or
  // none gives the empty text.
  EXPECT_EQ(formatter.string({{5e-12, coulombs}, {1e-13, coulombs}, {1, coulombs}}), "(5.0±0.1)pC");
  EXPECT_EQ(formatter.string({{5e-12, coulombs}}), "");
  EXPECT_EQ(formatter.string(std::vector<Foundation::Measurement<Foundation::NSUnitElectricCharge>>{}), "");
}

}  // namespace
