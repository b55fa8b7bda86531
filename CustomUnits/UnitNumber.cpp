/*
 * Defines none, the only unit in the header's list, with an empty symbol.
 */
#include "CustomUnits/UnitNumber.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITNUMBER_UNITS(FOUNDATION_DEFINE_UNIT, UnitNumber, UnitNumber)

}  // namespace CustomUnits
