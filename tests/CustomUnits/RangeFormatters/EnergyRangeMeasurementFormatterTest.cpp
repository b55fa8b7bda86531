/*
 * Tests EnergyRangeMeasurementFormatter, whose bands run from eV through keV, MeV, GeV and TeV,
 * then joules. Each prefixed unit takes over just above 900 of the one below. It shows the
 * configured fraction digits below ten of itself and none from ten on, and plain eV never shows
 * any.
 */
#include "CustomUnits/RangeFormatters/EnergyRangeMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"
#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::EnergyRangeMeasurementFormatter;
using CustomUnits::NSUnitEnergy;
using Energy = Foundation::Measurement<Foundation::NSUnitEnergy>;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;

using EnergyRangeMeasurementFormatterTest = RangeFormatterTesting::InCurrentLocale;

TEST_F(EnergyRangeMeasurementFormatterTest, EachMultipleLosesItsFractionDigitsFromTenOfItselfOn) {
  const auto eV = NSUnitEnergy::electronVolts();
  // 1e4 eV is 10 keV, so its 100 eV uncertainty, 0.1 keV, rounds to 0. 1e15 eV is 1000 TeV, past
  // the last prefix, and only about 1.6e-4 J, which reads 0.00.
  RangeFormatterTesting::expectRanges<EnergyRangeMeasurementFormatter, Foundation::NSUnitEnergy>(
      2, {
             {0.5, 0.25, eV, "(0±0)eV"},  // everything below 900 eV without fraction digits
             {500, 10, eV, "(500±10)eV"},
             {900, 10, eV, "(900±10)eV"},  // 899.9999999999999 eV through joules
             {901, 10, eV, "(0.90±0.01)keV"},
             {5, 0.1, NSUnitEnergy::kiloelectronVolts(), "(5.00±0.10)keV"},
             {1e4, 100, eV, "(10±0)keV"},
             {-50, 1, NSUnitEnergy::kiloelectronVolts(), "(-50±1)keV"},
             {9.01e5, 1e4, eV, "(0.90±0.01)MeV"},
             {5, 0.1, NSUnitEnergy::megaelectronVolts(), "(5.00±0.10)MeV"},
             {50, 1, NSUnitEnergy::megaelectronVolts(), "(50±1)MeV"},
             {5, 0.1, NSUnitEnergy::gigaelectronVolts(), "(5.00±0.10)GeV"},
             {50, 1, NSUnitEnergy::gigaelectronVolts(), "(50±1)GeV"},
             {5, 0.1, NSUnitEnergy::teraelectronVolts(), "(5.00±0.10)TeV"},
             {50, 1, NSUnitEnergy::teraelectronVolts(), "(50±1)TeV"},
             {899, 1, NSUnitEnergy::teraelectronVolts(), "(899±1)TeV"},
             {1e15, 1e14, eV, "(0.00±0.00)J"},
             {2, 0.25, NSUnitEnergy::joules(), "(2.00±0.25)J"},
             {nan, 0.25, NSUnitEnergy::joules(), "(NaN±0.25)J"},
             {infinity, 0.25, NSUnitEnergy::joules(), "(∞±0.25)J"},
         });
}

// A band without fraction digits does not take them from the texts that follow it.
TEST_F(EnergyRangeMeasurementFormatterTest, FractionDigitsComeBackAfterABandWithoutThem) {
  const auto keV = NSUnitEnergy::kiloelectronVolts();
  EnergyRangeMeasurementFormatter formatter(2);
  // The 50 keV text drops the fraction digits for that call only. The next 5 keV text shows two
  // again, and fractionDigits() stays 2 throughout.
  EXPECT_EQ(formatter.string({Energy(5, keV), Energy(0.1, keV)}), "(5.00±0.10)keV");
  EXPECT_EQ(formatter.string({Energy(50, keV), Energy(1, keV)}), "(50±1)keV");
  EXPECT_EQ(formatter.string({Energy(5, keV), Energy(0.1, keV)}), "(5.00±0.10)keV");
  EXPECT_EQ(formatter.fractionDigits(), 2);

  // A replaced number formatter gets its own digits back too, not fractionDigits.
  auto replacement = std::make_shared<Foundation::NSNumberFormatter>();
  replacement->setMaximumFractionDigits(1);
  formatter.setFormatter(replacement);
  // After the band without fraction digits, the replacement gets back its own minimum of 0 and
  // maximum of 1, not fractionDigits. So 5 keV is written as 5 and 0.25 keV rounds to 0.2.
  EXPECT_EQ(formatter.string({Energy(50, keV), Energy(1, keV)}), "(50±1)keV");
  EXPECT_EQ(replacement->minimumFractionDigits(), 0);
  EXPECT_EQ(replacement->maximumFractionDigits(), 1);
  EXPECT_EQ(formatter.string({Energy(5, keV), Energy(0.25, keV)}), "(5±0.2)keV");
}

}  // namespace
