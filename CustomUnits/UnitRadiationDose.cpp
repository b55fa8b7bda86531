/*
 * Expands the UnitRadiationDose unit list with FOUNDATION_DEFINE_UNIT, defining its units.
 */
#include "CustomUnits/UnitRadiationDose.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITRADIATIONDOSE_UNITS(FOUNDATION_DEFINE_UNIT, UnitRadiationDose, UnitRadiationDose)

}  // namespace CustomUnits
