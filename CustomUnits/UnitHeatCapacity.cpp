/*
 * Defines joulesPerKilogramKelvin and kilojoulesPerKilogramKelvin from the header's unit list.
 */
#include "CustomUnits/UnitHeatCapacity.hpp"

namespace CustomUnits {

CUSTOMUNITS_UNITHEATCAPACITY_UNITS(FOUNDATION_DEFINE_UNIT, UnitHeatCapacity, UnitHeatCapacity)

}  // namespace CustomUnits
