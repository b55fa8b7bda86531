/*
 * Expands the length unit rows with the definition macro, supplies the NSUnitLength coding class,
 * and constructs a registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitLength.hpp"

namespace Foundation {

FOUNDATION_NSUNITLENGTH_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitLength, NSUnitLength)

const NSCodingClass& NSUnitLength::codingClass() { return detail::dimensionCodingClass<NSUnitLength>("NSUnitLength"); }

namespace {
const NSCodingClassRegistration registration(NSUnitLength::codingClass());
}  // namespace

}  // namespace Foundation
