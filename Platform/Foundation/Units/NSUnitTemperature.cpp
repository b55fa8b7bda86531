/*
 * Expands the temperature unit rows with the definition macro, supplies the NSUnitTemperature
 * coding class from the dimension helper, and constructs a registration for it at static
 * initialization.
 */
#include "Platform/Foundation/Units/NSUnitTemperature.hpp"

namespace Foundation {

FOUNDATION_NSUNITTEMPERATURE_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitTemperature, NSUnitTemperature)

const NSCodingClass& NSUnitTemperature::codingClass() {
  return detail::dimensionCodingClass<NSUnitTemperature>("NSUnitTemperature");
}

namespace {
const NSCodingClassRegistration registration(NSUnitTemperature::codingClass());
}  // namespace

}  // namespace Foundation
