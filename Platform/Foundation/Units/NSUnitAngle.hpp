#pragma once
// NSUnitAngle: angles, with the platform's predefined units that this system uses. Its base unit is degrees.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to degrees, formatter identifier.
#define FOUNDATION_NSUNITANGLE_UNITS(ROW, ...) ROW(__VA_ARGS__, degrees, "°", 1.0, "degree")

class NSUnitAngle : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITANGLE_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitAngle, NSUnitAngle)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitAngle>& baseUnit() { return degrees(); }
};

}  // namespace Foundation
