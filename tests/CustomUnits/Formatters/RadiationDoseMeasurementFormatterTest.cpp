/*
 * Checks that the radiation dose formatter moves up to krad and Mrad only once a value reaches 1.1
 * of the next unit.
 */
#include "CustomUnits/Formatters/RadiationDoseMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::RadiationDoseMeasurementFormatter;
using CustomUnits::UnitRadiationDose;

TEST(RadiationDoseMeasurementFormatterTest, BandsSwitchAtOnePointOneOfTheNextUnit) {
  const auto& rads = UnitRadiationDose::rads();
  RadiationDoseMeasurementFormatter formatter;
  // 1099 rad rounds to 1100 rad but stays in rad. Negatives use the absolute value. 5 Gy is
  // converted and compared as 500 rad. NaN ends in Mrad.
  fixtures::expectTexts<RadiationDoseMeasurementFormatter, UnitRadiationDose>(
      formatter, {
                     {1099, rads, "1100 rad"},
                     {1100, rads, "1.1 krad"},
                     {1200, rads, "1.2 krad"},
                     {-1200, rads, "-1.2 krad"},
                     {1100000, rads, "1.1 Mrad"},
                     {5, UnitRadiationDose::grays(), "500 rad"},
                     {fixtures::nan, rads, "NaN Mrad"},
                 });
}

}  // namespace
