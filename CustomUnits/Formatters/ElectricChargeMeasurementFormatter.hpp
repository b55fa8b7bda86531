#pragma once
// ElectricChargeMeasurementFormatter: writes a charge in fC, pC, nC or µC, chosen from the number as it
// was passed (so the thresholds are coulombs for charges given in coulombs), 1 significant digit.
//
//   CustomUnits::ElectricChargeMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<Foundation::NSUnitElectricCharge>(5e-14, Foundation::NSUnitElectricCharge::coulombs()));
//   // "50 fC"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"

namespace CustomUnits {

class ElectricChargeMeasurementFormatter
    : public detail::SingleMeasurementFormatter<ElectricChargeMeasurementFormatter, Foundation::NSMeasurementFormatter, 1> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitElectricCharge>& measurement) const;
};

}  // namespace CustomUnits
