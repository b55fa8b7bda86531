/*
 * Picks a charge's display unit from its magnitude in coulombs and writes the charge with its
 * uncertainty through the shared ladder step of MeasurementRangeFormatter.
 */
#include "CustomUnits/RangeFormatters/ElectricChargeRangeMeasurementFormatter.hpp"

#include <array>
#include <limits>

#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"

namespace CustomUnits {

std::string ElectricChargeRangeMeasurementFormatter::string(
    const std::vector<Foundation::Measurement<Foundation::NSUnitElectricCharge>>& measurements) {
  // Bounds are in coulombs and exclusive: 5e-9 C is past 1e-13 and 1e-11 but below 1e-8, so it is
  // written in nanocoulombs, and 1e-8 C itself is written in microcoulombs.
  static constexpr std::array<detail::RangeBand<Foundation::NSUnitElectricCharge>, 4> bands = {{
      {1e-13, &NSUnitElectricCharge::femtocoulombs, false},
      {1e-11, &NSUnitElectricCharge::picocoulombs, false},
      {1e-8, &NSUnitElectricCharge::nanocoulombs, false},
      {std::numeric_limits<double>::infinity(), &NSUnitElectricCharge::microcoulombs, false},
  }};
  return MeasurementRangeFormatter::string(measurements, NSUnitElectricCharge::coulombs(), bands);
}

}  // namespace CustomUnits
