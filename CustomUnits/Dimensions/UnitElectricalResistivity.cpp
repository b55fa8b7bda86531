/*
 * Defines the seven resistivity units, from nano- to giga-ohms per meter, and registers the class
 * for archiving.
 */
#include "CustomUnits/Dimensions/UnitElectricalResistivity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITELECTRICALRESISTIVITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitElectricalResistivity,
                                            UnitElectricalResistivity)

const Foundation::NSCodingClass& UnitElectricalResistivity::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitElectricalResistivity>("CustomUnits.UnitElectricalResistivity");
}

namespace {
// Registers what codingClass returns, the value classForKeyedArchiver also hands out.
const Foundation::NSCodingClassRegistration registration(UnitElectricalResistivity::codingClass());
}  // namespace

}  // namespace CustomUnits
