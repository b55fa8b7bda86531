/*
 * Picks millivolts or volts from a potential difference's magnitude in volts and writes it with
 * its uncertainty through the shared ladder step.
 */
#include "CustomUnits/RangeFormatters/ElectricPotentialRangeMeasurementFormatter.hpp"

#include <array>
#include <limits>

#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"

namespace CustomUnits {

std::string ElectricPotentialRangeMeasurementFormatter::string(
    const std::vector<Foundation::Measurement<Foundation::NSUnitElectricPotentialDifference>>& measurements) {
  // The test is magnitude < bound, so 0.05 V is written in millivolts, while exactly 0.1 V, and
  // -0.1 V by its absolute value, are written in volts.
  static constexpr std::array<detail::RangeBand<Foundation::NSUnitElectricPotentialDifference>, 2> bands = {{
      {0.1, &Foundation::NSUnitElectricPotentialDifference::millivolts, false},
      {std::numeric_limits<double>::infinity(), &Foundation::NSUnitElectricPotentialDifference::volts, false},
  }};
  return MeasurementRangeFormatter::string(measurements, Foundation::NSUnitElectricPotentialDifference::volts(), bands);
}

}  // namespace CustomUnits
