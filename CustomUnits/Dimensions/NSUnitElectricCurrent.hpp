#pragma once
// Extra currents on the platform's NSUnitElectricCurrent class: instances of Foundation::NSUnitElectricCurrent itself,
// reached through this companion beside the platform's own units, e.g.
// CustomUnits::NSUnitElectricCurrent::nanoamperes().

#include <memory>

#include "Platform/Foundation/Units/NSUnitElectricCurrent.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to amperes.
#define CUSTOMUNITS_NSUNITELECTRICCURRENT_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, nanoamperes, "nA", 1e-9)               \
  ROW(__VA_ARGS__, picoamperes, "pA", 1e-12)

struct NSUnitElectricCurrent : Foundation::NSUnitElectricCurrent {
  NSUnitElectricCurrent() = delete;

  CUSTOMUNITS_NSUNITELECTRICCURRENT_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitElectricCurrent,
                                          Foundation::NSUnitElectricCurrent)
};

}  // namespace CustomUnits
