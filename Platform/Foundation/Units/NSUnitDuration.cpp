/*
 * Defines the five duration unit accessors from the table, each made once on its first read, and
 * registers the NSUnitDuration class record for decoding.
 */
#include "Platform/Foundation/Units/NSUnitDuration.hpp"

namespace Foundation {

FOUNDATION_NSUNITDURATION_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitDuration, NSUnitDuration)

const NSCodingClass& NSUnitDuration::codingClass() {
  return detail::dimensionCodingClass<NSUnitDuration>("NSUnitDuration");
}

namespace {
const NSCodingClassRegistration registration(NSUnitDuration::codingClass());
}  // namespace

}  // namespace Foundation
