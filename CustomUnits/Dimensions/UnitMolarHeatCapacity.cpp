/*
 * Defines the per-mole heat capacity units and registers the class's coding entry at static
 * initialisation.
 */
#include "CustomUnits/Dimensions/UnitMolarHeatCapacity.hpp"

namespace CustomUnits {

// kilojoulesPerMolKelvin scales by 1000: 0.5 kJ/mol∙K is 500 J/mol∙K.
CUSTOMUNITS_UNITMOLARHEATCAPACITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarHeatCapacity, UnitMolarHeatCapacity)

const Foundation::NSCodingClass& UnitMolarHeatCapacity::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMolarHeatCapacity>("CustomUnits.UnitMolarHeatCapacity");
}

namespace {
const Foundation::NSCodingClassRegistration registration(UnitMolarHeatCapacity::codingClass());
}  // namespace

}  // namespace CustomUnits
