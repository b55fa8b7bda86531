/*
 * Defines kilogramsPerSecond, the only mass-rate unit, and registers the class's coding entry.
 */
#include "CustomUnits/Dimensions/UnitMassRate.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITMASSRATE_UNITS(FOUNDATION_DEFINE_UNIT, UnitMassRate, UnitMassRate)

const Foundation::NSCodingClass& UnitMassRate::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitMassRate>("CustomUnits.UnitMassRate");
}

namespace {
// Registered through a file-scope object at static initialisation.
const Foundation::NSCodingClassRegistration registration(UnitMassRate::codingClass());
}  // namespace

}  // namespace CustomUnits
