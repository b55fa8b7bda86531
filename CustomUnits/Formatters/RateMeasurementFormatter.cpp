/*
 * Writes rates per day, per hour or per minute when small, in the caller's unit when moderate, and
 * as a power of ten when large.
 */
#include "CustomUnits/Formatters/RateMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"

namespace CustomUnits {

std::string RateMeasurementFormatter::string(const Foundation::Measurement<UnitRate>& measurement) const {
  static constexpr std::array<detail::Band<UnitRate>, 4> bands{{
      {1.0 / 3600, &UnitRate::perDays},
      {1.0 / 60, &UnitRate::perHours},
      {0.5, &UnitRate::perMinutes},
      {0, nullptr},
  }};
  // The bands test the number as passed, with no conversion: 0.01 s⁻¹ lies below 1/60 and shows
  // per hour, as 36.
  const double x = std::fabs(measurement.value);
  if (std::isnan(x)) {
    return NSMeasurementFormatter::string(measurement);  // as passed, not in the power-of-ten band
  }
  if (x >= 1000) {
    return detail::powerFormatterString(measurement.value, measurement.unit()->symbol());
  }
  return detail::platformString(*this, measurement, detail::bandOf(bands, x).displayUnit);
}

}  // namespace CustomUnits
