/*
 * Expands the pressure unit rows with the definition macro, supplies the NSUnitPressure coding
 * class, and constructs a registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitPressure.hpp"

namespace Foundation {

FOUNDATION_NSUNITPRESSURE_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitPressure, NSUnitPressure)

const NSCodingClass& NSUnitPressure::codingClass() {
  return detail::dimensionCodingClass<NSUnitPressure>("NSUnitPressure");
}

namespace {
const NSCodingClassRegistration registration(NSUnitPressure::codingClass());
}  // namespace

}  // namespace Foundation
