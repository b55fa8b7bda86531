/*
 * Expands the energy unit rows with the definition macro, supplies the NSUnitEnergy coding class,
 * and constructs a registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitEnergy.hpp"

namespace Foundation {

FOUNDATION_NSUNITENERGY_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitEnergy, NSUnitEnergy)

const NSCodingClass& NSUnitEnergy::codingClass() { return detail::dimensionCodingClass<NSUnitEnergy>("NSUnitEnergy"); }

namespace {
const NSCodingClassRegistration registration(NSUnitEnergy::codingClass());
}  // namespace

}  // namespace Foundation
