#pragma once
// ElectricPotentialMeasurementFormatter: writes a potential difference in µV, mV, the caller's unit, kV
// or MV, chosen from its value in volts, 2 significant digits. In the upper part of each unit's range it
// first sets the number formatter's maximum fraction digits to 0, a change that stays for every later
// call on the same formatter.
//
//   CustomUnits::ElectricPotentialMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<Foundation::NSUnitElectricPotentialDifference>(
//       950, Foundation::NSUnitElectricPotentialDifference::volts()));   // "0.95kV"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"

namespace CustomUnits {

class ElectricPotentialMeasurementFormatter
    : public detail::SingleMeasurementFormatter<ElectricPotentialMeasurementFormatter,
                                                Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  // Not const: some bands change the number formatter.
  [[nodiscard]] std::string string(
      const Foundation::Measurement<Foundation::NSUnitElectricPotentialDifference>& measurement);
  std::string string(const Foundation::Measurement<Foundation::NSUnitElectricPotentialDifference>&) const = delete;
};

}  // namespace CustomUnits
