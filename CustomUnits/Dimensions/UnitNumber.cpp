/*
 * Defines the unitless none unit and registers the class's coding entry at static initialisation.
 */
#include "CustomUnits/Dimensions/UnitNumber.hpp"

namespace CustomUnits {

// none has coefficient 1.0, so values convert unchanged.
CUSTOMUNITS_UNITNUMBER_UNITS(FOUNDATION_DEFINE_UNIT, UnitNumber, UnitNumber)

const Foundation::NSCodingClass& UnitNumber::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitNumber>("CustomUnits.UnitNumber");
}

namespace {
const Foundation::NSCodingClassRegistration registration(UnitNumber::codingClass());
}  // namespace

}  // namespace CustomUnits
