/*
 * Checks the energy formatter in each of its three styles. The default style scales in electron
 * volts by the absolute energy, switching to joules past the tera band. The joule and watt-hour
 * styles band by the signed number as passed. The file also covers which initialisers keep the
 * default two significant digits and which set them.
 */
#include "CustomUnits/Formatters/EnergyMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"
#include "CustomUnits/Measurement.hpp"
#include "FormatterCases.hpp"

namespace {

using CustomUnits::EnergyMeasurementFormatter;
using CustomUnits::NSUnitEnergy;
using Style = EnergyMeasurementFormatter::Style;

// Both the joule and watt-hour cases pass through this helper, in order, on one formatter.
void expectEnergies(EnergyMeasurementFormatter& formatter, const std::vector<fixtures::Case<Foundation::NSUnitEnergy>>& cases) {
  fixtures::expectTexts<EnergyMeasurementFormatter, Foundation::NSUnitEnergy>(formatter, cases);
}

TEST(EnergyMeasurementFormatterTest, ElectronVoltScaleByTheAbsoluteEnergyInElectronVolts) {
  const auto& electronVolts = NSUnitEnergy::electronVolts();
  // No number of joules divides by the electron volt to exactly 100: 100 eV comes out a hair below
  // (and stays in eV), the next double above it a hair above.
  const double ev = CustomUnits::Measurement<Foundation::NSUnitEnergy>::ev();
  // 100 eV expressed in joules is a tiny positive number, so stepping toward 1.0 gives the next
  // larger double.
  const double justAboveHundredElectronVolts = std::nextafter(100 * ev, 1.0);
  EnergyMeasurementFormatter formatter;
  // 950 GeV reads 0.95 TeV, so each unit starts at 0.9 of itself. 950 TeV leaves the electron-volt
  // scale and is written in joules without a space. NaN also ends in joules.
  expectEnergies(formatter, {
                                {50, electronVolts, "50 eV"},
                                {100, electronVolts, "100 eV"},
                                {justAboveHundredElectronVolts, NSUnitEnergy::joules(), "0.1 keV"},
                                {-5, NSUnitEnergy::megaelectronVolts(), "-5 MeV"},
                                {500, NSUnitEnergy::gigaelectronVolts(), "500 GeV"},
                                {950, NSUnitEnergy::gigaelectronVolts(), "0.95 TeV"},
                                {950, NSUnitEnergy::teraelectronVolts(), "0.00015J"},
                                {1, NSUnitEnergy::joules(), "1J"},
                                {fixtures::nan, electronVolts, "NaNJ"},
                            });
  // These two checks confirm the rounding that the 100 eV and just-above cases rely on.
  EXPECT_LT(100 * ev / ev, 100.0);
  EXPECT_GT(justAboveHundredElectronVolts / ev, 100.0);
}

TEST(EnergyMeasurementFormatterTest, JouleScaleBySignedNumberAsPassed) {
  const auto& joules = NSUnitEnergy::joules();
  EnergyMeasurementFormatter formatter(Style::joules);
  // At two significant digits, 999 J rounds to 1000J while staying in J. Only positive numbers
  // from 1000 reach kJ, so -5000 stays in J. MJ gets a space, 2e9 J falls back to J, and 5 kJ is
  // compared as 5.
  expectEnergies(formatter, {
                                {999, joules, "1000J"},
                                {1000, joules, "1kJ"},
                                {5000, joules, "5kJ"},
                                {-5000, joules, "-5000J"},
                                {1e6, joules, "1 MJ"},
                                {2e9, joules, "2000000000J"},
                                {5, NSUnitEnergy::kilojoules(), "5000J"},  // compared as 5
                                {fixtures::nan, joules, "NaNJ"},
                            });
}

TEST(EnergyMeasurementFormatterTest, WattHourScaleBySignedNumberAsPassed) {
  const auto& joules = NSUnitEnergy::joules();
  EnergyMeasurementFormatter formatter(Style::wattHours);
  // 1800 J is 0.5 Wh, written as 500 mWh. 3600 J is 1 Wh and 3.6e6 J is 1kWh. A negative value or
  // NaN falls through to kWh.
  expectEnergies(formatter, {
                                {0, joules, "0 mWh"},
                                {1800, joules, "500 mWh"},
                                {3600, joules, "1 Wh"},
                                {7200, joules, "2 Wh"},
                                {3.6e6, joules, "1kWh"},
                                {-1, joules, "-0.00000028kWh"},
                                {fixtures::nan, joules, "NaNkWh"},
                            });
}

TEST(EnergyMeasurementFormatterTest, StyleInitialisersKeepOrSetTheDigits) {
  const EnergyMeasurementFormatter joules(Style::joules);
  // A style-only initialiser keeps two digits.
  EXPECT_EQ(joules.numberFormatter().maximumSignificantDigits(), 2);
  EnergyMeasurementFormatter four(4, Style::wattHours);
  EXPECT_EQ(four.numberFormatter().maximumSignificantDigits(), 4);
  // 4000 J / 3600 is 1.111 Wh at four significant digits.
  EXPECT_EQ(four.string(Foundation::Measurement<Foundation::NSUnitEnergy>(4000, NSUnitEnergy::joules())), "1.111 Wh");
  // The three-argument base initialiser leaves the default electron-volt style: 1234 eV becomes
  // 1.23 keV at three digits.
  EnergyMeasurementFormatter base(3, Foundation::NSMeasurementFormatter::UnitStyle::shortStyle,
                                  Foundation::NSMeasurementFormatter::UnitOptions::providedUnit);
  EXPECT_EQ(base.string(Foundation::Measurement<Foundation::NSUnitEnergy>(1234, NSUnitEnergy::electronVolts())),
            "1.23 keV");
}

}  // namespace
