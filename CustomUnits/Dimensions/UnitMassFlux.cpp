/*
 * Defines the single mass-flux unit and registers the class's coding entry for archiving.
 */
#include "CustomUnits/Dimensions/UnitMassFlux.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMASSFLUX_UNITS(FOUNDATION_DEFINE_UNIT, UnitMassFlux, UnitMassFlux)

const Foundation::NSCodingClass& UnitMassFlux::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMassFlux>("CustomUnits.UnitMassFlux");
}

namespace {
// A file-scope object, so registration happens at static initialisation.
const Foundation::NSCodingClassRegistration registration(UnitMassFlux::codingClass());
}  // namespace

}  // namespace CustomUnits
