#pragma once
// Extra speeds on the platform's NSUnitSpeed class: instances of Foundation::NSUnitSpeed itself, reached
// through this companion beside the platform's own units, e.g. CustomUnits::NSUnitSpeed::kilometersPerSecond().

#include <memory>

#include "Platform/Foundation/Units/NSUnitSpeed.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to metersPerSecond.
#define CUSTOMUNITS_NSUNITSPEED_UNITS(ROW, ...) ROW(__VA_ARGS__, kilometersPerSecond, "km/s", 1000.0)

struct NSUnitSpeed : Foundation::NSUnitSpeed {
  NSUnitSpeed() = delete;

  CUSTOMUNITS_NSUNITSPEED_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitSpeed, Foundation::NSUnitSpeed)
};

}  // namespace CustomUnits
