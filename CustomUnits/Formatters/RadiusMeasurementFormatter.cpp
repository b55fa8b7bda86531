/*
 * Writes lengths in nm, µm, mm or m, by size.
 */
#include "CustomUnits/Formatters/RadiusMeasurementFormatter.hpp"

#include <array>
#include <cmath>

namespace CustomUnits {

std::string RadiusMeasurementFormatter::string(const Foundation::Measurement<Foundation::NSUnitLength>& measurement) const {
  using Foundation::NSUnitLength;
  static constexpr std::array<detail::Band<NSUnitLength>, 4> bands{{
      {9e-7, &NSUnitLength::nanometers},
      {0.0009, &NSUnitLength::micrometers},
      {0.9, &NSUnitLength::millimeters},
      {0, &NSUnitLength::meters},
  }};
  // The thresholds are in metres and are compared with the absolute value: 5e-7 m lies below 9e-7
  // and shows as 500 nm, while 0.95 m passes 0.9 and shows in m.
  const double meters = std::fabs(measurement.converted(NSUnitLength::meters()).value);
  return detail::platformString(*this, measurement, detail::bandOf(bands, meters).displayUnit);
}

}  // namespace CustomUnits
