#include "CustomUnits/UnitMolarConcentration.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarConcentration, UnitMolarConcentration)

}  // namespace CustomUnits
