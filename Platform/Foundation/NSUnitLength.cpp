/*
 * Expands the length unit list through FOUNDATION_DEFINE_PREDEFINED_UNIT, once per listed unit.
 */
#include "Platform/Foundation/NSUnitLength.hpp"

namespace Foundation {

FOUNDATION_NSUNITLENGTH_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitLength, NSUnitLength)

}  // namespace Foundation
