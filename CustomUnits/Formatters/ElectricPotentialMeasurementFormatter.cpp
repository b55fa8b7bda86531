#include "CustomUnits/Formatters/ElectricPotentialMeasurementFormatter.hpp"

#include <array>
#include <cmath>

namespace CustomUnits {

// Bands are chosen in volts, and the upper half of each range also sets the fraction digits to 0.
std::string ElectricPotentialMeasurementFormatter::string(
    const Foundation::Measurement<Foundation::NSUnitElectricPotentialDifference>& measurement) {
  using Foundation::NSUnitElectricPotentialDifference;
  // Each unit's range in two: the upper part drops the fraction digits. nullptr: the caller's unit.
  static constexpr std::array<detail::Band<NSUnitElectricPotentialDifference>, 10> bands{{
      {0.00001, &NSUnitElectricPotentialDifference::microvolts, false},
      {0.0009, &NSUnitElectricPotentialDifference::microvolts, true},
      {0.01, &NSUnitElectricPotentialDifference::millivolts, false},
      {0.9, &NSUnitElectricPotentialDifference::millivolts, true},
      {10, nullptr, false},
      {900, nullptr, true},
      {10000, &NSUnitElectricPotentialDifference::kilovolts, false},
      {900000, &NSUnitElectricPotentialDifference::kilovolts, true},
      {10000000, &NSUnitElectricPotentialDifference::megavolts, false},
      {0, &NSUnitElectricPotentialDifference::megavolts, true},
  }};
  // Converting to volts makes the thresholds independent of the caller's unit; taking the absolute
  // value gives negative potentials the same band.
  const double volts = std::fabs(measurement.converted(NSUnitElectricPotentialDifference::volts()).value);
  if (std::isnan(volts)) {
    // Without this check, NaN would fall through to the last band, megavolts with no fraction
    // digits, and would change the number formatter.
    return detail::platformString(*this, measurement, nullptr);  // as passed, the number formatter untouched
  }
  // Example: 950 V is not below 900 but is below 10000, so it goes in the kilovolt band without
  // fraction digits and is written "0.95kV".
  return detail::bandString(*this, detail::bandOf(bands, volts), measurement);
}

}  // namespace CustomUnits
