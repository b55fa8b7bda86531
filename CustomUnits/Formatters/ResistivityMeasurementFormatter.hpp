#pragma once
// ResistivityMeasurementFormatter: writes a resistivity from nΩ∙m to GΩ∙m, chosen from the
// number as passed (so the thresholds are ohm metres for values given in Ω∙m; beyond 1e11 back in Ω∙m),
// 1 significant digit.
//
//   CustomUnits::ResistivityMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitElectricalResistivity>(
//       5e-8, CustomUnits::UnitElectricalResistivity::ohmsPerMeter()));   // "50 nΩ∙m"

#include <string>

#include "CustomUnits/Dimensions/UnitElectricalResistivity.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class ResistivityMeasurementFormatter
    : public detail::SingleMeasurementFormatter<ResistivityMeasurementFormatter, Foundation::NSMeasurementFormatter, 1> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitElectricalResistivity>& measurement) const;
};

}  // namespace CustomUnits
