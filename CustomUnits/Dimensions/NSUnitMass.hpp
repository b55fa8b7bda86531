#pragma once
// Extra masses on the platform's NSUnitMass class: instances of Foundation::NSUnitMass itself, reached
// through this companion beside the platform's own units, e.g. CustomUnits::NSUnitMass::femtograms().

#include <memory>

#include "Platform/Foundation/Units/NSUnitMass.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to kilograms.
#define CUSTOMUNITS_NSUNITMASS_UNITS(ROW, ...) ROW(__VA_ARGS__, femtograms, "fg", 1e-18)

struct NSUnitMass : Foundation::NSUnitMass {
  NSUnitMass() = delete;

  CUSTOMUNITS_NSUNITMASS_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitMass, Foundation::NSUnitMass)
};

}  // namespace CustomUnits
