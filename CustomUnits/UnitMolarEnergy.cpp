#include "CustomUnits/UnitMolarEnergy.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMOLARENERGY_UNITS(FOUNDATION_DEFINE_UNIT, UnitMolarEnergy, UnitMolarEnergy)

}  // namespace CustomUnits
