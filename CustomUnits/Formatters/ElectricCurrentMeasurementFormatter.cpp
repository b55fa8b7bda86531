/*
 * Chooses a current unit from the magnitude of the number as passed, then writes the measurement
 * through the platform formatter in that unit.
 */
#include "CustomUnits/Formatters/ElectricCurrentMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Dimensions/NSUnitElectricCurrent.hpp"

namespace CustomUnits {

std::string ElectricCurrentMeasurementFormatter::string(
    const Foundation::Measurement<Foundation::NSUnitElectricCurrent>& measurement) const {
  // Example: 0.05 is not below 1e-4 but is below 0.1, so it is written in milliamperes as "50mA".
  // Values of 0.1 and above, and NaN, fall through to amperes.
  static constexpr std::array<detail::Band<Foundation::NSUnitElectricCurrent>, 5> bands{{
      {1e-10, &NSUnitElectricCurrent::picoamperes},
      {1e-7, &NSUnitElectricCurrent::nanoamperes},
      {1e-4, &NSUnitElectricCurrent::microamperes},
      {0.1, &NSUnitElectricCurrent::milliamperes},
      {0, &NSUnitElectricCurrent::amperes},
  }};
  return detail::platformString(*this, measurement, detail::bandOf(bands, std::fabs(measurement.value)).displayUnit);
}

}  // namespace CustomUnits
