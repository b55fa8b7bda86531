/*
 * Defines molar and milliMolar and registers the class's coding entry at static initialisation.
 */
#include "CustomUnits/Dimensions/UnitMolarConcentration.hpp"

namespace CustomUnits {

// With coefficient 0.001, 5 mM is 0.005 M in the base unit.
CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarConcentration, UnitMolarConcentration)

const Foundation::NSCodingClass& UnitMolarConcentration::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMolarConcentration>("CustomUnits.UnitMolarConcentration");
}

namespace {
const Foundation::NSCodingClassRegistration registration(UnitMolarConcentration::codingClass());
}  // namespace

}  // namespace CustomUnits
