/*
 * Expands the power unit rows with the definition macro, supplies the NSUnitPower coding class,
 * and constructs a registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitPower.hpp"

namespace Foundation {

FOUNDATION_NSUNITPOWER_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitPower, NSUnitPower)

const NSCodingClass& NSUnitPower::codingClass() { return detail::dimensionCodingClass<NSUnitPower>("NSUnitPower"); }

namespace {
const NSCodingClassRegistration registration(NSUnitPower::codingClass());
}  // namespace

}  // namespace Foundation
