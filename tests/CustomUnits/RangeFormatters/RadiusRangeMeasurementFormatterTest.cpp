/*
 * Checks that the radius range formatter converts the value to metres and picks the unit from its
 * magnitude, writing the uncertainty in that same unit. The cases show the cut-over points: below
 * 9e-7 m it uses nanometres, below 9e-4 m micrometres, below 1 m millimetres, and metres from
 * there up. NaN and infinity stay in metres.
 */
#include "CustomUnits/RangeFormatters/RadiusRangeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitLength.hpp"
#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::NSUnitLength;
using CustomUnits::RadiusRangeMeasurementFormatter;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;

using RadiusRangeMeasurementFormatterTest = RangeFormatterTesting::InCurrentLocale;

// The sign does not matter: -0.5 m has magnitude 0.5, under 1 m, so it is written as -500.00 mm.
// 66330 km is 6.633e7 m, above the millimetre range, so it comes out in metres, not kilometres.
TEST_F(RadiusRangeMeasurementFormatterTest, ChoosesTheUnitFromTheRadiusInMetres) {
  const auto meters = NSUnitLength::meters();
  RangeFormatterTesting::expectRanges<RadiusRangeMeasurementFormatter, Foundation::NSUnitLength>(
      2, {
             {5e-7, 2.4e-8, meters, "(500±24)nm"},  // nanometres without fraction digits
             {8.99e-7, 1e-9, meters, "(899±1)nm"},
             {9e-7, 5e-8, meters, "(0.90±0.05)µm"},
             {5e-4, 2.5e-6, meters, "(500.00±2.50)µm"},
             {9e-4, 5e-5, meters, "(0.90±0.05)mm"},
             {-0.5, 0.001, meters, "(-500.00±1.00)mm"},
             {0.9, 0.05, meters, "(0.90±0.05)m"},
             {66330, 1, NSUnitLength::kilometers(), "(66330000.00±1000.00)m"},
             {nan, 0.5, meters, "(NaN±0.50)m"},
             {infinity, 0.5, meters, "(∞±0.50)m"},
         });
}

// The nanometre text drops its fraction digits, but the formatter keeps its own setting of 2. A
// micrometre range written afterwards on the same object therefore still shows two decimals.
TEST_F(RadiusRangeMeasurementFormatterTest, NanometresDropTheFractionDigitsForTheirOwnTextOnly) {
  const auto meters = NSUnitLength::meters();
  RadiusRangeMeasurementFormatter formatter(2);
  EXPECT_EQ(formatter.string({{5e-7, meters}, {2.4e-8, meters}}), "(500±24)nm");
  EXPECT_EQ(formatter.fractionDigits(), 2);
  EXPECT_EQ(formatter.string({{5e-6, meters}, {2.5e-7, meters}}), "(5.00±0.25)µm");
}

}  // namespace
