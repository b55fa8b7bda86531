#pragma once
// EnergyRangeMeasurementFormatter: an energy and its uncertainty in electronvolts up to teraelectronvolts,
// or in joules from 9e14 eV on, the unit chosen from the energy in electronvolts. Each multiple takes
// over at 0.9 of itself and loses its fraction digits from 10 of itself on; everything below 900 eV is
// written without fraction digits. Those bands drop the fraction digits for their own text only.
//
//   CustomUnits::EnergyRangeMeasurementFormatter formatter(2);
//   formatter.string({Measurement<NSUnitEnergy>(5, NSUnitEnergy::kiloelectronVolts()),
//                     Measurement<NSUnitEnergy>(0.1, NSUnitEnergy::kiloelectronVolts())});   // "(5.00±0.10)keV"
//   formatter.string({Measurement<NSUnitEnergy>(50, NSUnitEnergy::kiloelectronVolts()),
//                     Measurement<NSUnitEnergy>(1, NSUnitEnergy::kiloelectronVolts())});     // "(50±1)keV"

#include <string>
#include <vector>

#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitEnergy.hpp"

namespace CustomUnits {

class EnergyRangeMeasurementFormatter : public MeasurementRangeFormatter {
 public:
  using MeasurementRangeFormatter::MeasurementRangeFormatter;
  using MeasurementRangeFormatter::string;

  // string(from:): the value (first) and its uncertainty (second), both converted to the display unit of
  // the value's magnitude; NaN and infinities are written in joules. The empty text for fewer than two.
  // The energy in electronvolts is the energy in joules over the joules of one electronvolt, so a value
  // given on a bound in another unit may land just below it (900 eV gives 899.9999999999999).
  [[nodiscard]] std::string string(const std::vector<Foundation::Measurement<Foundation::NSUnitEnergy>>& measurements);
};

}  // namespace CustomUnits
