/*
 * Defines the per-mass heat capacity units and registers the class under a dotted archive name.
 */
#include "CustomUnits/Dimensions/UnitHeatCapacity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITHEATCAPACITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitHeatCapacity, UnitHeatCapacity)

const Foundation::NSCodingClass& UnitHeatCapacity::codingClass() {
  return Foundation::detail::dimensionCodingClass<UnitHeatCapacity>("CustomUnits.UnitHeatCapacity");
}

namespace {
// Constructed at static initialisation of this file.
const Foundation::NSCodingClassRegistration registration(UnitHeatCapacity::codingClass());
}  // namespace

}  // namespace CustomUnits
