/*
 * Defines kilogramsPerMeterSquaredSecond, the only unit in the header's list.
 */
#include "CustomUnits/UnitMassFlux.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMASSFLUX_UNITS(FOUNDATION_DEFINE_UNIT, UnitMassFlux, UnitMassFlux)

}  // namespace CustomUnits
