/*
 * Writes molar concentrations in M, or small ones in whole millimolar.
 */
#include "CustomUnits/Formatters/MolarityMeasurementFormatter.hpp"

#include <cmath>

#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"
#include "Platform/Foundation/Formatting/StringFormat.hpp"

namespace CustomUnits {

std::string MolarityMeasurementFormatter::string(const Foundation::Measurement<UnitMolarConcentration>& measurement) const {
  const auto molar = measurement.converted(UnitMolarConcentration::molar());
  // The test runs on the value in M, whatever unit was passed: 0.0042 M scales to 4.2, which %.0f
  // writes as 4.
  if (std::fabs(molar.value) < 0.1) {
    return Foundation::stringWithFormat("%.0f m", {molar.value * 1000}).value_or("?") + molar.unit()->symbol();
  }
  return NSMeasurementFormatter::string(molar);
}

}  // namespace CustomUnits
