/*
 * Expands the mass unit rows with the definition macro, supplies the NSUnitMass coding class, and
 * constructs a registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitMass.hpp"

namespace Foundation {

FOUNDATION_NSUNITMASS_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitMass, NSUnitMass)

const NSCodingClass& NSUnitMass::codingClass() { return detail::dimensionCodingClass<NSUnitMass>("NSUnitMass"); }

namespace {
const NSCodingClassRegistration registration(NSUnitMass::codingClass());
}  // namespace

}  // namespace Foundation
