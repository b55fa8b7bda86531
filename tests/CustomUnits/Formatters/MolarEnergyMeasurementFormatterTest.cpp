/*
 * Checks that the molar energy formatter writes every value in its style's unit, at any magnitude
 * and without banding. Electron volts is the default style.
 */
#include "CustomUnits/Formatters/MolarEnergyMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::MolarEnergyMeasurementFormatter;
using CustomUnits::UnitMolarEnergy;

TEST(MolarEnergyMeasurementFormatterTest, WritesInTheUnitOfItsStyleAtAnyMagnitude) {
  MolarEnergyMeasurementFormatter electronVolts;
  // 96485 J/mol converts to 1 eV. 5e12 kJ/mol is written in full as 52000000000 at two significant
  // digits.
  fixtures::expectTexts<MolarEnergyMeasurementFormatter, UnitMolarEnergy>(
      electronVolts, {
                         {96485, UnitMolarEnergy::joulesPerMol(), "1 eV"},
                         {1e-9, UnitMolarEnergy::electronVolts(), "0.000000001 eV"},
                         {5e12, UnitMolarEnergy::kilojoulesPerMol(), "52000000000 eV"},
                     });
  MolarEnergyMeasurementFormatter joules(MolarEnergyMeasurementFormatter::Style::joulesPerMol);
  // 1 eV comes out near 96485 J/mol, rounded to 96000 at two digits. NaN keeps the style's unit.
  fixtures::expectTexts<MolarEnergyMeasurementFormatter, UnitMolarEnergy>(
      joules, {
                  {1, UnitMolarEnergy::electronVolts(), "96000 J/mol"},
                  {fixtures::nan, UnitMolarEnergy::kilojoulesPerMol(), "NaN J/mol"},
              });
  MolarEnergyMeasurementFormatter three(3, MolarEnergyMeasurementFormatter::Style::joulesPerMol);
  // With three digits the same value rounds to 96500.
  EXPECT_EQ(three.string(Foundation::Measurement<UnitMolarEnergy>(1, UnitMolarEnergy::electronVolts())), "96500 J/mol");
}

}  // namespace
