/*
 * Defines each radiation-dose unit listed in the header's unit table and gives the class its
 * archive name.
 */
#include "CustomUnits/Dimensions/UnitRadiationDose.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITRADIATIONDOSE_UNITS(FOUNDATION_DEFINE_UNIT, UnitRadiationDose, UnitRadiationDose)

const Foundation::NSCodingClass& UnitRadiationDose::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitRadiationDose>("CustomUnits.UnitRadiationDose");
}

namespace {
// Registers that archive name once, during static initialisation, before any code in main runs.
const Foundation::NSCodingClassRegistration registration(UnitRadiationDose::codingClass());
}  // namespace

}  // namespace CustomUnits
