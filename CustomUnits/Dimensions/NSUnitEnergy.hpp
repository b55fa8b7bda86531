#pragma once
// Extra energies on the platform's NSUnitEnergy class: instances of Foundation::NSUnitEnergy itself, reached
// through this companion beside the platform's own units, e.g. CustomUnits::NSUnitEnergy::milliWattHours().

#include <memory>

#include "Platform/Foundation/Units/NSUnitEnergy.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to joules.
// The electron-volt multiples are their own decimals: 1000 × 1.6021766208e-19 in double arithmetic is
// a neighbouring double, not 1.6021766208e-16.
#define CUSTOMUNITS_NSUNITENERGY_UNITS(ROW, ...)               \
  ROW(__VA_ARGS__, milliWattHours, "mWh", 3.6)                 \
  ROW(__VA_ARGS__, wattHours, "Wh", 3600.0)                    \
  ROW(__VA_ARGS__, electronVolts, "eV", 1.6021766208e-19)      \
  ROW(__VA_ARGS__, kiloelectronVolts, "keV", 1.6021766208e-16) \
  ROW(__VA_ARGS__, megaelectronVolts, "MeV", 1.6021766208e-13) \
  ROW(__VA_ARGS__, gigaelectronVolts, "GeV", 1.6021766208e-10) \
  ROW(__VA_ARGS__, teraelectronVolts, "TeV", 1.6021766208e-7)  \
  ROW(__VA_ARGS__, gigajoules, "GJ", 1e9)                      \
  ROW(__VA_ARGS__, megajoules, "MJ", 1e6)                      \
  ROW(__VA_ARGS__, millijoules, "mJ", 0.001)                   \
  ROW(__VA_ARGS__, microjoules, "µJ", 1e-6)                    \
  ROW(__VA_ARGS__, nanojoules, "nJ", 1e-9)

struct NSUnitEnergy : Foundation::NSUnitEnergy {
  NSUnitEnergy() = delete;

  CUSTOMUNITS_NSUNITENERGY_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitEnergy, Foundation::NSUnitEnergy)
};

}  // namespace CustomUnits
