/*
 * Defines the cubic-meter and cubic-centimeter per mole units and registers the class's coding
 * entry under a dotted name.
 */
#include "CustomUnits/Dimensions/UnitMolarMagneticSusceptibility.hpp"

namespace CustomUnits {

// The 1e-6 coefficient makes 3 cm³/mol equal 3e-6 m³/mol.
CUSTOMUNITS_UNITMOLARMAGNETICSUSCEPTIBILITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarMagneticSusceptibility,
                                                  UnitMolarMagneticSusceptibility)

const Foundation::NSCodingClass& UnitMolarMagneticSusceptibility::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMolarMagneticSusceptibility>(
      "CustomUnits.UnitMolarMagneticSusceptibility");
}

namespace {
// Registered at static initialisation.
const Foundation::NSCodingClassRegistration registration(UnitMolarMagneticSusceptibility::codingClass());
}  // namespace

}  // namespace CustomUnits
