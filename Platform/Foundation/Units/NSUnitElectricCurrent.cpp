/*
 * Defines the ampere, milliampere and microampere accessors from the unit table and registers the
 * NSUnitElectricCurrent class record, so archived current units decode as this class.
 */
#include "Platform/Foundation/Units/NSUnitElectricCurrent.hpp"

namespace Foundation {

FOUNDATION_NSUNITELECTRICCURRENT_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitElectricCurrent, NSUnitElectricCurrent)

const NSCodingClass& NSUnitElectricCurrent::codingClass() {
  return detail::dimensionCodingClass<NSUnitElectricCurrent>("NSUnitElectricCurrent");
}

namespace {
const NSCodingClassRegistration registration(NSUnitElectricCurrent::codingClass());
}  // namespace

}  // namespace Foundation
