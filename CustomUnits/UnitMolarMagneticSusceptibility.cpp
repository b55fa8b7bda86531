/*
 * Defines cubicmetersPerMole and cubiccentimetersPerMole by expanding the header's unit list with
 * FOUNDATION_DEFINE_UNIT.
 */
#include "CustomUnits/UnitMolarMagneticSusceptibility.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMOLARMAGNETICSUSCEPTIBILITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarMagneticSusceptibility,
                                                  UnitMolarMagneticSusceptibility)

}  // namespace CustomUnits
