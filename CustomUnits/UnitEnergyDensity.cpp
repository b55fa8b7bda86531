/*
 * Expands the UnitEnergyDensity unit list with FOUNDATION_DEFINE_UNIT, defining its units.
 */
#include "CustomUnits/UnitEnergyDensity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITENERGYDENSITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitEnergyDensity, UnitEnergyDensity)

}  // namespace CustomUnits
