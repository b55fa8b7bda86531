/*
 * Expands the speed unit rows with the definition macro, supplies the NSUnitSpeed coding class,
 * and constructs a registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitSpeed.hpp"

namespace Foundation {

FOUNDATION_NSUNITSPEED_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitSpeed, NSUnitSpeed)

const NSCodingClass& NSUnitSpeed::codingClass() { return detail::dimensionCodingClass<NSUnitSpeed>("NSUnitSpeed"); }

namespace {
const NSCodingClassRegistration registration(NSUnitSpeed::codingClass());
}  // namespace

}  // namespace Foundation
