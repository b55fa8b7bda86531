/*
 * Expands the UnitElectricalResistivity unit list with FOUNDATION_DEFINE_UNIT, defining the
 * declared units.
 */
#include "CustomUnits/UnitElectricalResistivity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITELECTRICALRESISTIVITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitElectricalResistivity,
                                            UnitElectricalResistivity)

}  // namespace CustomUnits
