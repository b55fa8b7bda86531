/*
 * Defines the rate units from the header's table and gives the class its archive name.
 */
#include "CustomUnits/Dimensions/UnitRate.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITRATE_UNITS(FOUNDATION_DEFINE_UNIT, UnitRate, UnitRate)

const Foundation::NSCodingClass& UnitRate::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitRate>("CustomUnits.UnitRate");
}

namespace {
// Registers that archive name once, during static initialisation.
const Foundation::NSCodingClassRegistration registration(UnitRate::codingClass());
}  // namespace

}  // namespace CustomUnits
