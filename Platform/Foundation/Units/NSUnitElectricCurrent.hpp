#pragma once
// NSUnitElectricCurrent: electric currents, with the platform's predefined units that this system uses. Its base unit
// is amperes.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to amperes, formatter identifier.
#define FOUNDATION_NSUNITELECTRICCURRENT_UNITS(ROW, ...)     \
  ROW(__VA_ARGS__, amperes, "A", 1.0, "ampere")              \
  ROW(__VA_ARGS__, milliamperes, "mA", 0.001, "milliampere") \
  ROW(__VA_ARGS__, microamperes, "µA", 1e-6, "microampere")

class NSUnitElectricCurrent : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITELECTRICCURRENT_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitElectricCurrent, NSUnitElectricCurrent)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitElectricCurrent>& baseUnit() { return amperes(); }
};

}  // namespace Foundation
