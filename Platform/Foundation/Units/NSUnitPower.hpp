#pragma once
// NSUnitPower: powers, with the platform's predefined units that this system uses. Its base unit is watts.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to watts, formatter identifier.
#define FOUNDATION_NSUNITPOWER_UNITS(ROW, ...) ROW(__VA_ARGS__, watts, "W", 1.0, "watt")

class NSUnitPower : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITPOWER_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitPower, NSUnitPower)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitPower>& baseUnit() { return watts(); }
};

}  // namespace Foundation
