/*
 * Defines the femtogram unit from the header's one-row table.
 */
#include "CustomUnits/Dimensions/NSUnitMass.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITMASS_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitMass, Foundation::NSUnitMass)

}  // namespace CustomUnits
