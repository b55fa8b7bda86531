/*
 * Checks the radius formatter's ladder from nm to m, where each unit starts at 0.9 of itself.
 */
#include "CustomUnits/Formatters/RadiusMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::RadiusMeasurementFormatter;
using Foundation::NSUnitLength;

TEST(RadiusMeasurementFormatterTest, EachUnitFromNineHundredOfTheNextSmallerOne) {
  const auto& meters = NSUnitLength::meters();
  RadiusMeasurementFormatter formatter;
  // 8.99e-7 m stays in nm and rounds to 900nm, while 9e-7 m becomes 0.9μm. -2 km falls in metres
  // as -2000m. Zero takes nm and NaN takes m.
  fixtures::expectTexts<RadiusMeasurementFormatter, NSUnitLength>(
      formatter, {
                     {0, meters, "0nm"},
                     {8.99e-7, meters, "900nm"},
                     {9e-7, meters, "0.9μm"},
                     {0.0009, meters, "0.9mm"},
                     {0.899, meters, "900mm"},
                     {0.9, meters, "0.9m"},
                     {-2, NSUnitLength::kilometers(), "-2000m"},
                     {fixtures::nan, meters, "NaNm"},
                 });
}

}  // namespace
