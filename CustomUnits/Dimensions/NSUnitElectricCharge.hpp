#pragma once
// Extra charges on the platform's NSUnitElectricCharge class: instances of Foundation::NSUnitElectricCharge itself,
// reached through this companion beside the platform's own units, e.g.
// CustomUnits::NSUnitElectricCharge::microcoulombs().

#include <memory>

#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to coulombs.
#define CUSTOMUNITS_NSUNITELECTRICCHARGE_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, microcoulombs, "µC", 1e-6)            \
  ROW(__VA_ARGS__, nanocoulombs, "nC", 1e-9)             \
  ROW(__VA_ARGS__, picocoulombs, "pC", 1e-12)            \
  ROW(__VA_ARGS__, femtocoulombs, "fC", 1e-15)

struct NSUnitElectricCharge : Foundation::NSUnitElectricCharge {
  NSUnitElectricCharge() = delete;

  CUSTOMUNITS_NSUNITELECTRICCHARGE_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitElectricCharge,
                                         Foundation::NSUnitElectricCharge)
};

}  // namespace CustomUnits
