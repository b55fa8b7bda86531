/*
 * Writes a speed and its uncertainty in metres or kilometres per second, the unit chosen from the
 * magnitude in metres per second.
 */
#include "CustomUnits/RangeFormatters/SpeedRangeMeasurementFormatter.hpp"

#include <array>
#include <limits>

#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"

namespace CustomUnits {

std::string SpeedRangeMeasurementFormatter::string(
    const std::vector<Foundation::Measurement<Foundation::NSUnitSpeed>>& measurements) {
  // 250 m/s is not below 100, so it and its uncertainty are written in km/s; 99.9 m/s stays in
  // m/s.
  static constexpr std::array<detail::RangeBand<Foundation::NSUnitSpeed>, 2> bands = {{
      {100, &NSUnitSpeed::metersPerSecond, false},
      {std::numeric_limits<double>::infinity(), &NSUnitSpeed::kilometersPerSecond, false},
  }};
  return MeasurementRangeFormatter::string(measurements, NSUnitSpeed::metersPerSecond(), bands);
}

}  // namespace CustomUnits
