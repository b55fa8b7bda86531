/*
 * Expands the UnitMassRate unit list with FOUNDATION_DEFINE_UNIT, defining its units.
 */
#include "CustomUnits/UnitMassRate.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMASSRATE_UNITS(FOUNDATION_DEFINE_UNIT, UnitMassRate, UnitMassRate)

}  // namespace CustomUnits
