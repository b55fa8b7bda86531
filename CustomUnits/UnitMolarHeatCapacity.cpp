/*
 * Expands the UnitMolarHeatCapacity unit list with FOUNDATION_DEFINE_UNIT, defining its units.
 */
#include "CustomUnits/UnitMolarHeatCapacity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMOLARHEATCAPACITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarHeatCapacity, UnitMolarHeatCapacity)

}  // namespace CustomUnits
