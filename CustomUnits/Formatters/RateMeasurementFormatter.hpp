#pragma once
// RateMeasurementFormatter: writes a rate per day, per hour or per minute where the number as passed is
// below 1/3600, 1/60 or 0.5 in size (so the thresholds are per second for rates given per second), in the
// caller's unit up to 1000, and as PowerFormatter's power of ten from there; 2 significant digits.
//
//   CustomUnits::RateMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitRate>(0.49, CustomUnits::UnitRate::perSeconds()));  // "29 min⁻¹"

#include <string>

#include "CustomUnits/Dimensions/UnitRate.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class RateMeasurementFormatter
    : public detail::SingleMeasurementFormatter<RateMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitRate>& measurement) const;
};

}  // namespace CustomUnits
