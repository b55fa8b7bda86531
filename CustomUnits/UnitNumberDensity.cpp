/*
 * Defines perMeterCubed, perCentimeterCubed and perKilometerCubed from the header's unit list.
 */
#include "CustomUnits/UnitNumberDensity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITNUMBERDENSITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitNumberDensity, UnitNumberDensity)

}  // namespace CustomUnits
