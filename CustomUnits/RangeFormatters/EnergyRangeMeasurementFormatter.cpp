/*
 * Converts an energy to electronvolts to choose its display unit, then hands the value, its
 * uncertainty and the electronvolt figure to the shared ladder step.
 */
#include "CustomUnits/RangeFormatters/EnergyRangeMeasurementFormatter.hpp"

#include <array>
#include <limits>

#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"
#include "CustomUnits/Measurement.hpp"

namespace CustomUnits {

std::string EnergyRangeMeasurementFormatter::string(
    const std::vector<Foundation::Measurement<Foundation::NSUnitEnergy>>& measurements) {
  // Bounds are in electronvolts: 5 keV = 5000 eV lies in [900, 1e4) and keeps its digits, while 50
  // keV = 5e4 eV lies in [1e4, 9e5) and loses them.
  static constexpr std::array<detail::RangeBand<Foundation::NSUnitEnergy>, 10> bands = {{
      {900, &NSUnitEnergy::electronVolts, true},
      {1e4, &NSUnitEnergy::kiloelectronVolts, false},
      {9e5, &NSUnitEnergy::kiloelectronVolts, true},
      {1e7, &NSUnitEnergy::megaelectronVolts, false},
      {9e8, &NSUnitEnergy::megaelectronVolts, true},
      {1e10, &NSUnitEnergy::gigaelectronVolts, false},
      {9e11, &NSUnitEnergy::gigaelectronVolts, true},
      {1e13, &NSUnitEnergy::teraelectronVolts, false},
      {9e14, &NSUnitEnergy::teraelectronVolts, true},
      {std::numeric_limits<double>::infinity(), &NSUnitEnergy::joules, false},
  }};
  // The count is checked here because measurements[0] is read below, before the ladder step could
  // make the same check.
  if (measurements.size() < 2) {
    return {};
  }
  const double joules = measurements[0].converted(NSUnitEnergy::joules()).value;
  // The electronvolt figure is used only to pick the band; the written numbers come from each
  // measurement converted to the band's unit.
  const double electronVolts = joules / Measurement<Foundation::NSUnitEnergy>::ev();
  return MeasurementRangeFormatter::string(measurements, electronVolts, bands);
}

}  // namespace CustomUnits
