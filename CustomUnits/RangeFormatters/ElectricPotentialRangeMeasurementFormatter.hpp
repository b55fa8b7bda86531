#pragma once
// ElectricPotentialRangeMeasurementFormatter: a potential difference and its uncertainty in millivolts
// below 0.1 V, in volts from there on.
//
//   CustomUnits::ElectricPotentialRangeMeasurementFormatter formatter(2);
//   const auto volts = NSUnitElectricPotentialDifference::volts();
//   formatter.string({Measurement<NSUnitElectricPotentialDifference>(0.05, volts),
//                     Measurement<NSUnitElectricPotentialDifference>(0.002, volts)});   // "(50.00±2.00)mV"

#include <string>
#include <vector>

#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"

namespace CustomUnits {

class ElectricPotentialRangeMeasurementFormatter : public MeasurementRangeFormatter {
 public:
  using MeasurementRangeFormatter::MeasurementRangeFormatter;
  using MeasurementRangeFormatter::string;

  // string(from:): the value (first) and its uncertainty (second), both converted to the display unit of
  // the value's magnitude; NaN and infinities take the last unit. The empty text for fewer than two.
  [[nodiscard]] std::string string(
      const std::vector<Foundation::Measurement<Foundation::NSUnitElectricPotentialDifference>>& measurements);
};

}  // namespace CustomUnits
