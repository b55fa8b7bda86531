#include "CustomUnits/Formatters/MassMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitMass.hpp"
#include "FormatterCases.hpp"

namespace {

using CustomUnits::MassMeasurementFormatter;
using CustomUnits::NSUnitMass;

TEST(MassMeasurementFormatterTest, LadderTakesOverAtNineTenthsOfEachUnit) {
  const auto& kilograms = NSUnitMass::kilograms();
  MassMeasurementFormatter formatter;
  // Only fg has a space before the symbol. 999 kg rounds to 1000kg at two digits without leaving
  // kg. NaN in grams still ends in kg.
  fixtures::expectTexts<MassMeasurementFormatter, Foundation::NSUnitMass>(
      formatter, {
                     {9e-19, kilograms, "0.9 fg"},
                     {5e-16, kilograms, "500 fg"},
                     {9e-16, kilograms, "0.9pg"},
                     {5e-12, kilograms, "5ng"},
                     {5e-9, kilograms, "5μg"},
                     {5e-6, kilograms, "5mg"},
                     {0.0009, kilograms, "0.9g"},
                     {0.5, kilograms, "500g"},
                     {-0.5, kilograms, "-500g"},
                     {0.9, kilograms, "0.9kg"},
                     {1, kilograms, "1kg"},
                     {999, kilograms, "1000kg"},
                     {fixtures::nan, NSUnitMass::grams(), "NaNkg"},
                 });
}

TEST(MassMeasurementFormatterTest, PowersOfTenOutsideTheLadder) {
  const auto& kilograms = NSUnitMass::kilograms();
  MassMeasurementFormatter formatter;
  fixtures::expectTexts<MassMeasurementFormatter, Foundation::NSUnitMass>(
      formatter, {
                     {5e-20, kilograms, "5.00∙10⁻²⁰kg"},
                     {-5e-20, kilograms, "-5.00∙10⁻²⁰kg"},
                     {5e-17, NSUnitMass::grams(), "5.00∙10⁻²⁰kg"},  // in kilograms whatever the unit
                     {1000, kilograms, "10³kg"},
                     {2000000, NSUnitMass::grams(), "2∙10⁶g"},      // the number as passed
                     {-5000, kilograms, "-5∙10³kg"},
                     {fixtures::infinity, kilograms, "?kg"},
                 });
  // Three digits put one more decimal in the mantissa than the default two: 5.000 against 5.00.
  MassMeasurementFormatter three(3);
  EXPECT_EQ(three.string(Foundation::Measurement<Foundation::NSUnitMass>(5e-20, kilograms)), "5.000∙10⁻²⁰kg");
}

TEST(MassMeasurementFormatterTest, ZeroIsWrittenAsZeroKilograms) {
  MassMeasurementFormatter formatter;
  // Zero in any unit is written as kilograms with no power of ten, and the sign of -0.0 is kept.
  EXPECT_EQ(formatter.string(Foundation::Measurement<Foundation::NSUnitMass>(0, NSUnitMass::grams())), "0kg");
  EXPECT_EQ(formatter.string(Foundation::Measurement<Foundation::NSUnitMass>(-0.0, NSUnitMass::kilograms())), "-0kg");
}

}  // namespace
