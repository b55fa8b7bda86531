/*
 * Defines the two fluence units, joules and electron volts per square meter, and registers the
 * class's coding entry.
 */
#include "CustomUnits/Dimensions/UnitEnergyDensity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITENERGYDENSITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitEnergyDensity, UnitEnergyDensity)

const Foundation::NSCodingClass& UnitEnergyDensity::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitEnergyDensity>("CustomUnits.UnitEnergyDensity");
}

namespace {
// Made once, at static initialisation.
const Foundation::NSCodingClassRegistration registration(UnitEnergyDensity::codingClass());
}  // namespace

}  // namespace CustomUnits
