#pragma once
// RadiationDoseMeasurementFormatter: writes a radiation dose in rad, krad or Mrad, chosen from
// its value in rad (krad from 1.1 krad on, Mrad from 1.1 Mrad on), 2 significant digits.
//
//   CustomUnits::RadiationDoseMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitRadiationDose>(1200, CustomUnits::UnitRadiationDose::rads()));
//   // "1.2 krad"

#include <string>

#include "CustomUnits/Dimensions/UnitRadiationDose.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class RadiationDoseMeasurementFormatter
    : public detail::SingleMeasurementFormatter<RadiationDoseMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitRadiationDose>& measurement) const;
};

}  // namespace CustomUnits
