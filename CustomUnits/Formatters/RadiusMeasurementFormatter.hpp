#pragma once
// RadiusMeasurementFormatter: writes a length in nm, µm, mm or m, chosen from its value in
// metres (each unit from 900 of the next smaller one on), 2 significant digits.
//
//   CustomUnits::RadiusMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<Foundation::NSUnitLength>(0.5, Foundation::NSUnitLength::meters()));  // "500mm"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class RadiusMeasurementFormatter
    : public detail::SingleMeasurementFormatter<RadiusMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitLength>& measurement) const;
};

}  // namespace CustomUnits
