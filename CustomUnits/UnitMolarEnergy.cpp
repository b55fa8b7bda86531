/*
 * Defines joulesPerMol, kilojoulesPerMol and electronVolts from the header's list, plus the coding
 * class used for archiving.
 */
#include "CustomUnits/UnitMolarEnergy.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMOLARENERGY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarEnergy, UnitMolarEnergy)

const Foundation::NSCodingClass& UnitMolarEnergy::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMolarEnergy>("CustomUnits.UnitMolarEnergy");
}

}  // namespace CustomUnits
