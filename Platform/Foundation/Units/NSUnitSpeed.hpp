#pragma once
// NSUnitSpeed: speeds, with the platform's predefined units that this system uses. Its base unit is metersPerSecond.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to metersPerSecond, formatter identifier.
#define FOUNDATION_NSUNITSPEED_UNITS(ROW, ...) ROW(__VA_ARGS__, metersPerSecond, "m/s", 1.0, "meter-per-second")

class NSUnitSpeed : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITSPEED_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitSpeed, NSUnitSpeed)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitSpeed>& baseUnit() { return metersPerSecond(); }
};

}  // namespace Foundation
