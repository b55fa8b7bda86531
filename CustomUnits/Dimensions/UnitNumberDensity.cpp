/*
 * Defines each number-density unit listed in the header's unit table and gives the class its
 * archive name.
 */
#include "CustomUnits/Dimensions/UnitNumberDensity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITNUMBERDENSITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitNumberDensity, UnitNumberDensity)

const Foundation::NSCodingClass& UnitNumberDensity::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitNumberDensity>("CustomUnits.UnitNumberDensity");
}

namespace {
// Registers that archive name once, during static initialisation, before any code in main runs.
const Foundation::NSCodingClassRegistration registration(UnitNumberDensity::codingClass());
}  // namespace

}  // namespace CustomUnits
