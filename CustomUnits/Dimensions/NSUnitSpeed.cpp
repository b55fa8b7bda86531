/*
 * Defines the kilometersPerSecond unit from the header's one-row table.
 */
#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITSPEED_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitSpeed, Foundation::NSUnitSpeed)

}  // namespace CustomUnits
