#pragma once
// NumberDensityMeasurementFormatter: writes a number density in the unit it is passed in, 2 significant
// digits, and as PowerFormatter's power of ten ("10³m⁻³") where the number as passed is at most 0.1 or at
// least 1000 in size.
//
//   CustomUnits::NumberDensityMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitNumberDensity>(5000, CustomUnits::UnitNumberDensity::perMeterCubed()));
//   // "5∙10³m⁻³"

#include <string>

#include "CustomUnits/Dimensions/UnitNumberDensity.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class NumberDensityMeasurementFormatter
    : public detail::SingleMeasurementFormatter<NumberDensityMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitNumberDensity>& measurement) const;
};

}  // namespace CustomUnits
