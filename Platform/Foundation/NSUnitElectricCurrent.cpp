/*
 * Expands the electric-current unit list through FOUNDATION_DEFINE_PREDEFINED_UNIT, once per
 * listed unit.
 */
#include "Platform/Foundation/NSUnitElectricCurrent.hpp"

namespace Foundation {

FOUNDATION_NSUNITELECTRICCURRENT_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitElectricCurrent, NSUnitElectricCurrent)

}  // namespace Foundation
