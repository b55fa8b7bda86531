/*
 * Expands the temperature unit list through FOUNDATION_DEFINE_PREDEFINED_UNIT, once per listed
 * unit.
 */
#include "Platform/Foundation/NSUnitTemperature.hpp"

namespace Foundation {

FOUNDATION_NSUNITTEMPERATURE_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitTemperature, NSUnitTemperature)

}  // namespace Foundation
