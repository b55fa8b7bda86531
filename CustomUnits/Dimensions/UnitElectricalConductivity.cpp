/*
 * Defines the single siemensPerMeter unit and ties the class to its coding entry, which a
 * file-scope object registers.
 */
#include "CustomUnits/Dimensions/UnitElectricalConductivity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITELECTRICALCONDUCTIVITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitElectricalConductivity,
                                             UnitElectricalConductivity)

const Foundation::NSCodingClass& UnitElectricalConductivity::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitElectricalConductivity>("CustomUnits.UnitElectricalConductivity");
}

namespace {
// Constructed during this file's static initialisation, from the same codingClass call the
// archiver override uses.
const Foundation::NSCodingClassRegistration registration(UnitElectricalConductivity::codingClass());
}  // namespace

}  // namespace CustomUnits
