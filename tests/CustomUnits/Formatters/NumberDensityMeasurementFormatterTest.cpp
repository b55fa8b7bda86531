/*
 * Checks that the number density formatter writes plainly only strictly between 0.1 and 1000 in
 * absolute value. Values outside that range are written as powers of ten in the unit as passed.
 */
#include "CustomUnits/Formatters/NumberDensityMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::NumberDensityMeasurementFormatter;
using CustomUnits::UnitNumberDensity;

TEST(NumberDensityMeasurementFormatterTest, PowersOfTenOutsideAnOpenPlainBand) {
  const auto& perCubicMetre = UnitNumberDensity::perMeterCubed();
  NumberDensityMeasurementFormatter formatter;
  // 0.1 exactly and 1000 exactly both take the power form, as does zero. 999.9 rounds to 1000 but
  // stays plain. Negatives are banded by absolute value. NaN is plain and infinity becomes "?".
  fixtures::expectTexts<NumberDensityMeasurementFormatter, UnitNumberDensity>(
      formatter, {
                     {0, perCubicMetre, "0m⁻³"},
                     {0.1, perCubicMetre, "10⁻¹m⁻³"},
                     {0.1000001, perCubicMetre, "0.1 m⁻³"},
                     {-5, perCubicMetre, "-5 m⁻³"},
                     {999.9, perCubicMetre, "1000 m⁻³"},
                     {1000, perCubicMetre, "10³m⁻³"},
                     {-5000, perCubicMetre, "-5∙10³m⁻³"},
                     {-5000, UnitNumberDensity::perCentimeterCubed(), "-5∙10³cm⁻³"},  // as passed
                     {fixtures::nan, perCubicMetre, "NaN m⁻³"},
                     {fixtures::infinity, perCubicMetre, "?m⁻³"},
                 });
  // At one digit, 2500 still shows 2.5 in the mantissa, while the plain 25 rounds to 20.
  NumberDensityMeasurementFormatter one(1);
  EXPECT_EQ(one.string(Foundation::Measurement<UnitNumberDensity>(2500, perCubicMetre)), "2.5∙10³m⁻³");
  EXPECT_EQ(one.string(Foundation::Measurement<UnitNumberDensity>(25, perCubicMetre)), "20 m⁻³");
}

}  // namespace
