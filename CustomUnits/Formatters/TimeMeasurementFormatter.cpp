#include "CustomUnits/Formatters/TimeMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Dimensions/NSUnitDuration.hpp"

namespace CustomUnits {
namespace {

constexpr double longestInDays = 1e99;  // s, the days band's closed top

}  // namespace

std::string TimeMeasurementFormatter::string(const Foundation::Measurement<Foundation::NSUnitDuration>& measurement) const {
  // The platform's own micro- and milliseconds, which the locale data knows.
  static constexpr std::array<detail::Band<Foundation::NSUnitDuration>, 6> bands{{
      {9e-5, &Foundation::NSUnitDuration::microseconds},
      {0.09, &Foundation::NSUnitDuration::milliseconds},
      {90, &Foundation::NSUnitDuration::seconds},
      {5400, &Foundation::NSUnitDuration::minutes},
      {129600, &Foundation::NSUnitDuration::hours},
      {0, &NSUnitDuration::days},
  }};
  const double seconds = std::fabs(measurement.converted(Foundation::NSUnitDuration::seconds()).value);
  if (!(seconds <= longestInDays)) {
    return NSMeasurementFormatter::string(measurement);  // beyond 1e99 s, infinite or NaN: as passed
  }
  return detail::platformString(*this, measurement, detail::bandOf(bands, seconds).displayUnit);
}

}  // namespace CustomUnits
