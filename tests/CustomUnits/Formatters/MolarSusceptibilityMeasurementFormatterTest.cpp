/*
 * Checks the molar susceptibility formatter. A number as passed that lies in [0, 0.1) is written
 * as a multiple of 10⁻⁶ in its own unit. Everything else is written plainly in cm³/mol.
 */
#include "CustomUnits/Formatters/MolarSusceptibilityMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::MolarSusceptibilityMeasurementFormatter;
using CustomUnits::UnitMolarMagneticSusceptibility;

TEST(MolarSusceptibilityMeasurementFormatterTest, SmallNumbersAsPassedBecomeFactorsOfTenToTheMinusSix) {
  const auto& cubicMetres = UnitMolarMagneticSusceptibility::cubicmetersPerMole();
  const auto& cubicCentimetres = UnitMolarMagneticSusceptibility::cubiccentimetersPerMole();
  MolarSusceptibilityMeasurementFormatter formatter;
  // 0.0999 cm³/mol becomes 99900.0⋅10⁻⁶. -0.05 also takes the factor form, but -2 m³/mol is
  // converted to -2000000 cm³/mol. 0.1 is no longer below the cutoff, so 0.1 m³/mol becomes 100000
  // cm³/mol. Zero gets the factor form, while NaN and infinity go to cm³/mol.
  fixtures::expectTexts<MolarSusceptibilityMeasurementFormatter, UnitMolarMagneticSusceptibility>(
      formatter, {
                     {0.1, cubicCentimetres, "0.1 cm³/mol"},
                     {0.1, cubicMetres, "100000 cm³/mol"},
                     {0.0999, cubicCentimetres, "99900.0⋅10⁻⁶ cm³/mol"},
                     {0.05, cubicMetres, "50000.0⋅10⁻⁶ m³/mol"},
                     {0.000002, cubicMetres, "2.0⋅10⁻⁶ m³/mol"},
                     {-0.05, cubicMetres, "-50000.0⋅10⁻⁶ m³/mol"},
                     {0, cubicMetres, "0.0⋅10⁻⁶ m³/mol"},
                     {0.5, cubicCentimetres, "0.5 cm³/mol"},
                     {-2, cubicMetres, "-2000000 cm³/mol"},
                     {fixtures::nan, cubicMetres, "NaN cm³/mol"},
                     {fixtures::infinity, cubicMetres, "∞ cm³/mol"},
                 });
  MolarSusceptibilityMeasurementFormatter three(3);
  // With three digits, the factor form still writes every digit of 12345 plus one decimal.
  EXPECT_EQ(three.string(Foundation::Measurement<UnitMolarMagneticSusceptibility>(0.012345, cubicMetres)),
            "12345.0⋅10⁻⁶ m³/mol");
}

}  // namespace
