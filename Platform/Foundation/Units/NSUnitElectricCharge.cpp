/*
 * Defines the coulombs accessor from the unit table and registers the NSUnitElectricCharge class
 * record, so archived charge units decode as this class.
 */
#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"

namespace Foundation {

// Coulombs are made as a predefined unit but with an empty formatter identifier, so their
// measureUnitIdentifier() is empty, just as it is for a unit a caller makes.
FOUNDATION_NSUNITELECTRICCHARGE_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitElectricCharge, NSUnitElectricCharge)

const NSCodingClass& NSUnitElectricCharge::codingClass() {
  return detail::dimensionCodingClass<NSUnitElectricCharge>("NSUnitElectricCharge");
}

namespace {
const NSCodingClassRegistration registration(NSUnitElectricCharge::codingClass());
}  // namespace

}  // namespace Foundation
