/*
 * Chooses a charge unit from the magnitude of the number as passed, then lets the platform
 * formatter write the measurement in that unit.
 */
#include "CustomUnits/Formatters/ElectricChargeMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"

namespace CustomUnits {

std::string ElectricChargeMeasurementFormatter::string(
    const Foundation::Measurement<Foundation::NSUnitElectricCharge>& measurement) const {
  // Bands for |value|: below 1e-13 gives fC, below 1e-11 pC, below 1e-8 nC, and anything else µC.
  // For example, 5e-14 falls in the first band.
  static constexpr std::array<detail::Band<Foundation::NSUnitElectricCharge>, 4> bands{{
      {1e-13, &NSUnitElectricCharge::femtocoulombs},
      {1e-11, &NSUnitElectricCharge::picocoulombs},
      {1e-8, &NSUnitElectricCharge::nanocoulombs},
      {0, &NSUnitElectricCharge::microcoulombs},
  }};
  // The value is not converted, so the thresholds apply in whatever unit the caller used.
  return detail::platformString(*this, measurement, detail::bandOf(bands, std::fabs(measurement.value)).displayUnit);
}

}  // namespace CustomUnits
