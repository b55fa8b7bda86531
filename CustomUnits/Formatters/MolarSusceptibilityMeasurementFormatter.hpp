#pragma once
// MolarSusceptibilityMeasurementFormatter: writes a molar magnetic susceptibility in cm³/mol, or, for a
// number below 0.1 as passed, as a factor of 10⁻⁶ in the caller's unit ("50000.0⋅10⁻⁶ cm³/mol");
// 1 significant digit for the platform's writing, one decimal always for the factor.
//
//   CustomUnits::MolarSusceptibilityMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitMolarMagneticSusceptibility>(
//       0.000002, CustomUnits::UnitMolarMagneticSusceptibility::cubicmetersPerMole()));   // "2.0⋅10⁻⁶ m³/mol"

#include <string>

#include "CustomUnits/Dimensions/UnitMolarMagneticSusceptibility.hpp"
#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class MolarSusceptibilityMeasurementFormatter
    : public detail::SingleMeasurementFormatter<MolarSusceptibilityMeasurementFormatter, CustomMeasurementFormatter, 1> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitMolarMagneticSusceptibility>& measurement) const;
};

}  // namespace CustomUnits
