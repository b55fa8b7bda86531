#pragma once
// Extra lengths on the platform's NSUnitLength class (the radii of Saturn and Jupiter): instances of
// Foundation::NSUnitLength itself, reached through this companion beside the platform's own units, e.g.
// CustomUnits::NSUnitLength::jupiterRadius(). The companion also makes lengths the product of speed and
// duration; its operators live in this namespace (bring them in with `using namespace CustomUnits;`):
//
//   Measurement<NSUnitSpeed>(2, NSUnitSpeed::metersPerSecond()) * Measurement<NSUnitDuration>(3, seconds)
//       // 6 m

#include <memory>
#include <vector>

#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"
#include "CustomUnits/UnitProduct.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitDuration.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to meters.
#define CUSTOMUNITS_NSUNITLENGTH_UNITS(ROW, ...)   \
  ROW(__VA_ARGS__, saturnRadius, "RS", 66330000.0) \
  ROW(__VA_ARGS__, jupiterRadius, "RJ", 71398000.0)

struct NSUnitLength
    : Foundation::NSUnitLength,
      UnitProduct<NSUnitLength, Foundation::NSUnitSpeed, Foundation::NSUnitDuration, Foundation::NSUnitLength> {
  NSUnitLength() = delete;

  CUSTOMUNITS_NSUNITLENGTH_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitLength, Foundation::NSUnitLength)

  // (metersPerSecond, seconds, meters).
  [[nodiscard]] static UnitMapping defaultUnitMapping();
  // (kilometersPerSecond, seconds, meters), then (metersPerSecond, seconds, meters).
  [[nodiscard]] static std::vector<UnitMapping> preferredUnitMappings();
};

// speed × duration and duration × speed are lengths in meters; length ÷ speed is a duration in seconds;
// length ÷ duration a speed in meters per second, whatever the operands' units.
[[nodiscard]] inline Foundation::Measurement<Foundation::NSUnitLength> operator*(
    const Foundation::Measurement<Foundation::NSUnitSpeed>& speed,
    const Foundation::Measurement<Foundation::NSUnitDuration>& duration) {
  return NSUnitLength::product(speed, duration);
}
[[nodiscard]] inline Foundation::Measurement<Foundation::NSUnitLength> operator*(
    const Foundation::Measurement<Foundation::NSUnitDuration>& duration,
    const Foundation::Measurement<Foundation::NSUnitSpeed>& speed) {
  return NSUnitLength::product(speed, duration);
}
[[nodiscard]] inline Foundation::Measurement<Foundation::NSUnitDuration> operator/(
    const Foundation::Measurement<Foundation::NSUnitLength>& length,
    const Foundation::Measurement<Foundation::NSUnitSpeed>& speed) {
  return NSUnitLength::quotient(length, speed);
}
[[nodiscard]] inline Foundation::Measurement<Foundation::NSUnitSpeed> operator/(
    const Foundation::Measurement<Foundation::NSUnitLength>& length,
    const Foundation::Measurement<Foundation::NSUnitDuration>& duration) {
  return NSUnitLength::quotient(length, duration);
}

}  // namespace CustomUnits
