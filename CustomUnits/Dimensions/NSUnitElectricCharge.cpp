/*
 * Defines the four extra charge units listed in the header's table.
 */
#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITELECTRICCHARGE_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitElectricCharge, Foundation::NSUnitElectricCharge)

}  // namespace CustomUnits
