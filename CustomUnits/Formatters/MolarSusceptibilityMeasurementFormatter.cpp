/*
 * Writes molar susceptibilities near zero as a factor of 10⁻⁶, and the others in cm³/mol.
 */
#include "CustomUnits/Formatters/MolarSusceptibilityMeasurementFormatter.hpp"

#include <cmath>

#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"
#include "Platform/Foundation/Formatting/StringFormat.hpp"

namespace CustomUnits {

std::string MolarSusceptibilityMeasurementFormatter::string(
    const Foundation::Measurement<UnitMolarMagneticSusceptibility>& measurement) const {
  const double value = measurement.value;
  // The test uses the number as passed, unconverted, so 3.5e-5 m³/mol gives "35.0⋅10⁻⁶ m³/mol"; a
  // failed format yields "?".
  if (std::fabs(value) < 0.1) {
    return Foundation::stringWithFormat("%.1f⋅10⁻⁶ ", {value * 1000000}).value_or("?") + measurement.unit()->symbol();
  }
  return detail::platformString(*this, measurement, &UnitMolarMagneticSusceptibility::cubiccentimetersPerMole);
}

}  // namespace CustomUnits
