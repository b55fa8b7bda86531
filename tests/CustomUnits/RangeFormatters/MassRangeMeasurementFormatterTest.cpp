/*
 * Tests MassRangeMeasurementFormatter. From a tenth of a femtogram up, it writes masses in fg, pg,
 * ng, µg, mg, g or kg, and 0.9 of a larger unit already reads in that unit. Below that, it writes
 * a mantissa and a power of ten of kilograms. Zero and non-finite values are written in kilograms.
 */
#include "CustomUnits/RangeFormatters/MassRangeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "CustomUnits/Dimensions/NSUnitMass.hpp"
#include "Helpers/ScopedEnvironment.hpp"
#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::MassRangeMeasurementFormatter;
using CustomUnits::NSUnitMass;
using Mass = Foundation::Measurement<Foundation::NSUnitMass>;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;

using MassRangeMeasurementFormatterTest = RangeFormatterTesting::InCurrentLocale;

TEST_F(MassRangeMeasurementFormatterTest, EachMultipleLosesItsFractionDigitsFromTenOfItselfOn) {
  const auto kg = NSUnitMass::kilograms();
  // Below ten of a unit the configured two fraction digits show, and from ten on none. Nanograms
  // show none at all, so 0.9 ng rounds to 1. At zero the uncertainty is also written in kilograms,
  // so 10 g reads 0.01.
  RangeFormatterTesting::expectRanges<MassRangeMeasurementFormatter, Foundation::NSUnitMass>(
      2, {
             {1e-19, 1e-20, kg, "(0.10±0.01)fg"},
             {5e-18, 1e-19, kg, "(5.00±0.10)fg"},
             {5e-17, 1e-18, kg, "(50±1)fg"},
             {9e-16, 1e-17, kg, "(0.90±0.01)pg"},
             {5e-15, 1e-16, kg, "(5.00±0.10)pg"},
             {5e-14, 1e-15, kg, "(50±1)pg"},
             {9e-13, 1e-14, kg, "(1±0)ng"},  // nanograms never have fraction digits
             {5e-12, 1e-13, kg, "(5±0)ng"},
             {5e-11, 1e-12, kg, "(50±1)ng"},
             {9e-10, 1e-11, kg, "(0.90±0.01)µg"},
             {5e-9, 1e-10, kg, "(5.00±0.10)µg"},
             {5e-8, 1e-9, kg, "(50±1)µg"},
             {9e-7, 1e-8, kg, "(0.90±0.01)mg"},
             {5e-6, 1e-7, kg, "(5.00±0.10)mg"},
             {5e-5, 1e-6, kg, "(50±1)mg"},
             {9e-4, 1e-5, kg, "(0.90±0.01)g"},
             {5, 0.1, NSUnitMass::grams(), "(5.00±0.10)g"},
             {-50, 1, NSUnitMass::grams(), "(-50±1)g"},
             {0.9, 0.01, kg, "(0.90±0.01)kg"},
             {2000, 250, NSUnitMass::grams(), "(2.00±0.25)kg"},
             {nan, 0.25, kg, "(NaN±0.25)kg"},
             {infinity, 0.25, kg, "(∞±0.25)kg"},
             // Zero has no power of ten: it is written in kilograms, as the single mass formatter writes it.
             {0, 2e-21, kg, "(0.00±0.00)kg"},
             {-0.0, 0.25, kg, "(-0.00±0.25)kg"},
             {0, 10, NSUnitMass::grams(), "(0.00±0.01)kg"},
         });
}

TEST_F(MassRangeMeasurementFormatterTest, WritesMassesBelowATenthOfAFemtogramAsPowersOfTen) {
  const auto kg = NSUnitMass::kilograms();
  // The mantissa keeps one fraction digit whatever count is passed, and 9.99e-20 rounds up to 10.0
  // without moving to the next power. A NaN uncertainty reads "nan" here, in lower case.
  RangeFormatterTesting::expectRanges<MassRangeMeasurementFormatter, Foundation::NSUnitMass>(
      3, {
             {1.5e-20, 2e-21, kg, "(1.5±0.2)∙10⁻²⁰kg"},
             {-1.5e-20, 2e-21, kg, "(-1.5±0.2)∙10⁻²⁰kg"},
             {9.99e-20, 1e-20, kg, "(10.0±1.0)∙10⁻²⁰kg"},
             {0.015, 0.002, NSUnitMass::femtograms(), "(1.5±0.2)∙10⁻²⁰kg"},
             {3e-25, nan, kg, "(3.0±nan)∙10⁻²⁵kg"},
         });
}

TEST_F(MassRangeMeasurementFormatterTest, ThePowerOfTenFormScalesTheUncertaintyInKilograms) {
  MassRangeMeasurementFormatter formatter(2);
  // The uncertainty is converted to kilograms before it shares the value's power. 2e-18 g and
  // 0.002 fg are both 2e-21 kg, which is 0.2∙10⁻²⁰, and 1.5e-17 g is 1.5e-20 kg.
  EXPECT_EQ(formatter.string({Mass(1.5e-20, NSUnitMass::kilograms()), Mass(2e-18, NSUnitMass::grams())}),
            "(1.5±0.2)∙10⁻²⁰kg");
  EXPECT_EQ(formatter.string({Mass(1.5e-17, NSUnitMass::grams()), Mass(0.002, NSUnitMass::femtograms())}),
            "(1.5±0.2)∙10⁻²⁰kg");
}

TEST_F(MassRangeMeasurementFormatterTest, ThePowerOfTenFormIgnoresLocaleAndFractionDigits) {
  const TestHelpers::ScopedEnvironment german("LC_ALL", "de_DE.UTF-8");
  const auto kg = NSUnitMass::kilograms();
  // In a German locale the power-of-ten form still uses a point and one fraction digit, even with
  // the count set to 0. The femtogram band uses a comma and the two digits set afterwards.
  MassRangeMeasurementFormatter formatter(0);
  EXPECT_EQ(formatter.string({Mass(1.5e-20, kg), Mass(2e-21, kg)}), "(1.5±0.2)∙10⁻²⁰kg");
  formatter.setFractionDigits(2);
  EXPECT_EQ(formatter.string({Mass(5e-18, kg), Mass(1e-19, kg)}), "(5,00±0,10)fg");
}

TEST_F(MassRangeMeasurementFormatterTest, FractionDigitsComeBackAfterABandWithoutThem) {
  const auto kg = NSUnitMass::kilograms();
  MassRangeMeasurementFormatter formatter(2);
  EXPECT_EQ(formatter.string({Mass(5e-17, kg), Mass(1e-18, kg)}), "(50±1)fg");
  EXPECT_EQ(formatter.string({Mass(5e-18, kg), Mass(1e-19, kg)}), "(5.00±0.10)fg");
  EXPECT_EQ(formatter.string({Mass(5e-18, kg)}), "");
}

}  // namespace
