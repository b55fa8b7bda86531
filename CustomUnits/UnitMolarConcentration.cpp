/*
 * Defines molar and milliMolar from the header's unit list, and gives the class the coding class
 * its archives are named by.
 */
#include "CustomUnits/UnitMolarConcentration.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarConcentration, UnitMolarConcentration)

const Foundation::NSCodingClass& UnitMolarConcentration::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMolarConcentration>("CustomUnits.UnitMolarConcentration");
}

}  // namespace CustomUnits
