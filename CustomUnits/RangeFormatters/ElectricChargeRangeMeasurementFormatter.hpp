#pragma once
// ElectricChargeRangeMeasurementFormatter: a charge and its uncertainty in femto- to microcoulombs, the
// unit chosen from the charge's magnitude in coulombs, whatever unit it is given in.
//
//   CustomUnits::ElectricChargeRangeMeasurementFormatter formatter(2);
//   formatter.string({Measurement<NSUnitElectricCharge>(5e-9, NSUnitElectricCharge::coulombs()),
//                     Measurement<NSUnitElectricCharge>(1e-10, NSUnitElectricCharge::coulombs())});
//   // "(5.00±0.10)nC"

#include <string>
#include <vector>

#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"

namespace CustomUnits {

class ElectricChargeRangeMeasurementFormatter : public MeasurementRangeFormatter {
 public:
  using MeasurementRangeFormatter::MeasurementRangeFormatter;
  using MeasurementRangeFormatter::string;

  // string(from:): the value (first) and its uncertainty (second), both converted to the display unit of
  // the value's magnitude; NaN and infinities take the last unit. The empty text for fewer than two.
  [[nodiscard]] std::string string(
      const std::vector<Foundation::Measurement<Foundation::NSUnitElectricCharge>>& measurements);
};

}  // namespace CustomUnits
