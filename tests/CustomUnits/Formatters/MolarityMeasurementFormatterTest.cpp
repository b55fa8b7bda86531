/*
 * Checks that the molarity formatter writes values below 0.1 M as whole millimolar and all others
 * in molar, at one significant digit.
 */
#include "CustomUnits/Formatters/MolarityMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::MolarityMeasurementFormatter;
using CustomUnits::UnitMolarConcentration;

TEST(MolarityMeasurementFormatterTest, BelowATenthMolarAsWholeMillimolar) {
  const auto& molar = UnitMolarConcentration::molar();
  const auto& milliMolar = UnitMolarConcentration::milliMolar();
  MolarityMeasurementFormatter formatter;
  // The comparison is made in molar: 20 mM is 0.02 M and stays in mM, while 500 mM is 0.5 M.
  // Negatives and zero go to mM. 2.5 M rounds to 2 M at one digit, and NaN takes M.
  fixtures::expectTexts<MolarityMeasurementFormatter, UnitMolarConcentration>(
      formatter, {
                     {0.1, molar, "0.1 M"},
                     {0.099, molar, "99 mM"},
                     {0.05, molar, "50 mM"},
                     {-0.03, molar, "-30 mM"},
                     {0, molar, "0 mM"},
                     {20, milliMolar, "20 mM"},
                     {500, milliMolar, "0.5 M"},
                     {2.5, molar, "2 M"},
                     {fixtures::nan, milliMolar, "NaN M"},
                 });
}

}  // namespace
