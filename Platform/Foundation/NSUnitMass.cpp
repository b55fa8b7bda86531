/*
 * Expands the mass unit list through FOUNDATION_DEFINE_PREDEFINED_UNIT, once per listed unit.
 */
#include "Platform/Foundation/NSUnitMass.hpp"

namespace Foundation {

FOUNDATION_NSUNITMASS_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitMass, NSUnitMass)

}  // namespace Foundation
