/*
 * Expands the UnitRate unit list with FOUNDATION_DEFINE_UNIT, defining its units.
 */
#include "CustomUnits/UnitRate.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITRATE_UNITS(FOUNDATION_DEFINE_UNIT, UnitRate, UnitRate)

}  // namespace CustomUnits
