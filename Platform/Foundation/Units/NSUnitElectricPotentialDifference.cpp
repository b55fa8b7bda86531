/*
 * Expands the header's electric potential unit rows with the definition macro, returns a coding
 * class named NSUnitElectricPotentialDifference from the dimension helper, and constructs a
 * registration for it at static initialization.
 */
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"

namespace Foundation {

FOUNDATION_NSUNITELECTRICPOTENTIALDIFFERENCE_UNITS(FOUNDATION_DEFINE_PREDEFINED_UNIT, NSUnitElectricPotentialDifference,
                                                   NSUnitElectricPotentialDifference)

const NSCodingClass& NSUnitElectricPotentialDifference::codingClass() {
  return detail::dimensionCodingClass<NSUnitElectricPotentialDifference>("NSUnitElectricPotentialDifference");
}

namespace {
const NSCodingClassRegistration registration(NSUnitElectricPotentialDifference::codingClass());
}  // namespace

}  // namespace Foundation
