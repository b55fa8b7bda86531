/*
 * Defines the extra duration units listed in the header's unit table.
 */
#include "CustomUnits/Dimensions/NSUnitDuration.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITDURATION_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitDuration, Foundation::NSUnitDuration)

}  // namespace CustomUnits
