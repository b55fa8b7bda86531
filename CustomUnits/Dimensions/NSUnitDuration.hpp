#pragma once
// Extra durations on the platform's NSUnitDuration class: instances of Foundation::NSUnitDuration itself, reached
// through this companion beside the platform's own units, e.g. CustomUnits::NSUnitDuration::days().

#include <memory>

#include "Platform/Foundation/Units/NSUnitDuration.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to seconds.
#define CUSTOMUNITS_NSUNITDURATION_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, days, "d", 86400.0)             \
  ROW(__VA_ARGS__, Milliseconds, "ms", 0.001)      \
  ROW(__VA_ARGS__, Microseconds, "µs", 1e-6)       \
  ROW(__VA_ARGS__, Nanoseconds, "ns", 1e-9)

struct NSUnitDuration : Foundation::NSUnitDuration {
  NSUnitDuration() = delete;

  CUSTOMUNITS_NSUNITDURATION_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitDuration, Foundation::NSUnitDuration)
};

}  // namespace CustomUnits
