/*
 * Defines the two extra current units, nanoamperes and picoamperes, from the header's table.
 */
#include "CustomUnits/Dimensions/NSUnitElectricCurrent.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITELECTRICCURRENT_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitElectricCurrent,
                                        Foundation::NSUnitElectricCurrent)

}  // namespace CustomUnits
