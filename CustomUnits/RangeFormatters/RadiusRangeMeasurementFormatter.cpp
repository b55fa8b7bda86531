/*
 * Chooses nanometres up to metres from a radius's magnitude in metres and writes it with its
 * uncertainty through the shared ladder step.
 */
#include "CustomUnits/RangeFormatters/RadiusRangeMeasurementFormatter.hpp"

#include <array>
#include <limits>

#include "CustomUnits/Dimensions/NSUnitLength.hpp"

namespace CustomUnits {

std::string RadiusRangeMeasurementFormatter::string(
    const std::vector<Foundation::Measurement<Foundation::NSUnitLength>>& measurements) {
  // 5e-6 m is past 9e-7 and below 9e-4, so it is written in micrometres with the set digits; below
  // 9e-7 m, nanometres lose them.
  static constexpr std::array<detail::RangeBand<Foundation::NSUnitLength>, 4> bands = {{
      {9e-7, &NSUnitLength::nanometers, true},
      {9e-4, &NSUnitLength::micrometers, false},
      {0.9, &NSUnitLength::millimeters, false},
      {std::numeric_limits<double>::infinity(), &NSUnitLength::meters, false},
  }};
  return MeasurementRangeFormatter::string(measurements, NSUnitLength::meters(), bands);
}

}  // namespace CustomUnits
