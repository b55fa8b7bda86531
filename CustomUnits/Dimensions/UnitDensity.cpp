/*
 * Defines the two density units and registers the class's coding entry at static initialisation.
 */
#include "CustomUnits/Dimensions/UnitDensity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITDENSITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitDensity, UnitDensity)

const Foundation::NSCodingClass& UnitDensity::codingClass() {
  // The coding entry is keyed by this dotted name, not the C++ type name.
  return Foundation::detail::dimensionCodingClass<UnitDensity>("CustomUnits.UnitDensity");
}

namespace {
const Foundation::NSCodingClassRegistration registration(UnitDensity::codingClass());
}  // namespace

}  // namespace CustomUnits
