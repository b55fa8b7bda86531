/*
 * Defines the extra energy units row by row from the header's table.
 */
#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITENERGY_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitEnergy, Foundation::NSUnitEnergy)

}  // namespace CustomUnits
