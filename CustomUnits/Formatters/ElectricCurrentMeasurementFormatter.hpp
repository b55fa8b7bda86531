#pragma once
// ElectricCurrentMeasurementFormatter: writes a current in pA, nA, µA, mA or A, chosen from the number as
// it was passed (so the thresholds are amperes for currents given in amperes), 1 significant digit.
//
//   CustomUnits::ElectricCurrentMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<Foundation::NSUnitElectricCurrent>(0.05, Foundation::NSUnitElectricCurrent::amperes()));
//   // "50mA"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCurrent.hpp"

namespace CustomUnits {

class ElectricCurrentMeasurementFormatter
    : public detail::SingleMeasurementFormatter<ElectricCurrentMeasurementFormatter, Foundation::NSMeasurementFormatter, 1> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitElectricCurrent>& measurement) const;
};

}  // namespace CustomUnits
