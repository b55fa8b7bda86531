/*
 * Expands the UnitElectricalConductivity unit list with FOUNDATION_DEFINE_UNIT, defining the units
 * its header declares.
 */
#include "CustomUnits/UnitElectricalConductivity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITELECTRICALCONDUCTIVITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitElectricalConductivity,
                                             UnitElectricalConductivity)

}  // namespace CustomUnits
