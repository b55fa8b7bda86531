/*
 * Defines the two radius units and the unit triples that tie speed and duration to length.
 */
#include "CustomUnits/Dimensions/NSUnitLength.hpp"

namespace CustomUnits {

CUSTOMUNITS_NSUNITLENGTH_UNITS(FOUNDATION_DEFINE_UNIT, NSUnitLength, Foundation::NSUnitLength)

NSUnitLength::UnitMapping NSUnitLength::defaultUnitMapping() {
  return {NSUnitSpeed::metersPerSecond(), Foundation::NSUnitDuration::seconds(), meters()};
}

// Both triples end in meters with seconds, so kilometersPerSecond only changes the speed side.
std::vector<NSUnitLength::UnitMapping> NSUnitLength::preferredUnitMappings() {
  return {
      {NSUnitSpeed::kilometersPerSecond(), Foundation::NSUnitDuration::seconds(), meters()},
      {NSUnitSpeed::metersPerSecond(), Foundation::NSUnitDuration::seconds(), meters()},
  };
}

}  // namespace CustomUnits
