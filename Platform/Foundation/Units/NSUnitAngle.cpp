/*
 * Defines the degrees accessor from the unit table and registers the NSUnitAngle class record, so
 * archived angle units decode as this class.
 */
#include "Platform/Foundation/Units/NSUnitAngle.hpp"

namespace Foundation {

FOUNDATION_NSUNITANGLE_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitAngle, NSUnitAngle)

const NSCodingClass& NSUnitAngle::codingClass() { return detail::dimensionCodingClass<NSUnitAngle>("NSUnitAngle"); }

namespace {
const NSCodingClassRegistration registration(NSUnitAngle::codingClass());
}  // namespace

}  // namespace Foundation
