/*
 * Expands the UnitDensity unit list with FOUNDATION_DEFINE_UNIT, defining its units.
 */
#include "CustomUnits/UnitDensity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITDENSITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitDensity, UnitDensity)

}  // namespace CustomUnits
