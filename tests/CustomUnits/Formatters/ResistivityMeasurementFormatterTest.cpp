/*
 * Checks that the resistivity formatter picks nΩ∙m through GΩ∙m from the number as passed, with
 * each unit starting at 0.1 of itself.
 */
#include "CustomUnits/Formatters/ResistivityMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include "FormatterCases.hpp"

namespace {

using CustomUnits::ResistivityMeasurementFormatter;
using CustomUnits::UnitElectricalResistivity;

TEST(ResistivityMeasurementFormatterTest, BandsByTheNumberAsPassed) {
  const auto& ohmMetres = UnitElectricalResistivity::ohmsPerMeter();
  ResistivityMeasurementFormatter formatter;
  // 1e-7 is already 0.1 µΩ∙m. 50 kΩ∙m is compared as 50, so it lands in the Ω∙m band as 50000.
  // 9.9e10 rounds to 100 GΩ∙m, while 1e11 and above fall back to plain Ω∙m. Zero takes nΩ∙m.
  fixtures::expectTexts<ResistivityMeasurementFormatter, UnitElectricalResistivity>(
      formatter, {
                     {0, ohmMetres, "0 nΩ∙m"},
                     {5e-8, ohmMetres, "50 nΩ∙m"},
                     {1e-7, ohmMetres, "0.1 µΩ∙m"},
                     {1e-4, ohmMetres, "0.1 mΩ∙m"},
                     {0.1, ohmMetres, "0.1 Ω∙m"},
                     {50, ohmMetres, "50 Ω∙m"},
                     {50, UnitElectricalResistivity::kiloohmsPerMeter(), "50000 Ω∙m"},  // compared as 50
                     {100, ohmMetres, "0.1 kΩ∙m"},
                     {1e5, ohmMetres, "0.1 MΩ∙m"},
                     {9.9e10, ohmMetres, "100 GΩ∙m"},
                     {1e11, ohmMetres, "100000000000 Ω∙m"},
                     {fixtures::nan, ohmMetres, "NaN Ω∙m"},
                 });
}

}  // namespace
