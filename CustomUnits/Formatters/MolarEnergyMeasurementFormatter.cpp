/*
 * Writes a molar energy in a single unit fixed by the style; the magnitude is never consulted, so
 * there are no bands.
 */
#include "CustomUnits/Formatters/MolarEnergyMeasurementFormatter.hpp"

#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"

namespace CustomUnits {

MolarEnergyMeasurementFormatter::MolarEnergyMeasurementFormatter(int maximumSignificantDigits, Style style)
    : MolarEnergyMeasurementFormatter() {
  style_ = style;
  numberFormatter().setMaximumSignificantDigits(maximumSignificantDigits);
}

MolarEnergyMeasurementFormatter::MolarEnergyMeasurementFormatter(Style style) : MolarEnergyMeasurementFormatter() {
  style_ = style;
}

std::string MolarEnergyMeasurementFormatter::string(const Foundation::Measurement<UnitMolarEnergy>& measurement) const {
  // Only joulesPerMol selects joules per mole; every other style value writes electron volts. For
  // example, 96485 J/mol is written "1 eV".
  const auto unit = style_ == Style::joulesPerMol ? &UnitMolarEnergy::joulesPerMol : &UnitMolarEnergy::electronVolts;
  return detail::platformString(*this, measurement, unit);
}

}  // namespace CustomUnits
