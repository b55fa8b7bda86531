/*
 * Expands the duration unit list through FOUNDATION_DEFINE_PREDEFINED_UNIT, once per listed unit.
 */
#include "Platform/Foundation/NSUnitDuration.hpp"

namespace Foundation {

FOUNDATION_NSUNITDURATION_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitDuration, NSUnitDuration)

}  // namespace Foundation
