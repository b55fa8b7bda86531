/*
 * Defines the molar energy units, including eV at 96485 J/mol, and registers the class for
 * archiving.
 */
#include "CustomUnits/Dimensions/UnitMolarEnergy.hpp"

namespace CustomUnits {

// So 2 eV converts to 192970 J/mol.
CUSTOMUNITS_UNITMOLARENERGY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarEnergy, UnitMolarEnergy)

const Foundation::NSCodingClass& UnitMolarEnergy::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMolarEnergy>("CustomUnits.UnitMolarEnergy");
}

namespace {
const Foundation::NSCodingClassRegistration registration(UnitMolarEnergy::codingClass());
}  // namespace

}  // namespace CustomUnits
