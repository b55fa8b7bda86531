#pragma once
// MolarityMeasurementFormatter: writes a molar concentration in M, or, below 0.1 M, as a whole number of
// millimoles per litre ("50 mM"); 1 significant digit for the platform's writing.
//
//   CustomUnits::MolarityMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitMolarConcentration>(0.05, CustomUnits::UnitMolarConcentration::molar()));
//   // "50 mM"

#include <string>

#include "CustomUnits/Dimensions/UnitMolarConcentration.hpp"
#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class MolarityMeasurementFormatter
    : public detail::SingleMeasurementFormatter<MolarityMeasurementFormatter, CustomMeasurementFormatter, 1> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitMolarConcentration>& measurement) const;
};

}  // namespace CustomUnits
