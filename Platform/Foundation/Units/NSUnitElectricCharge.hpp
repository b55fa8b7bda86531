#pragma once
// NSUnitElectricCharge: electric charges, with the platform's predefined units that this system uses. Its base unit is
// coulombs.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to coulombs, formatter identifier.
// The formatter has no locale data for coulombs: they carry no formatter identifier.
#define FOUNDATION_NSUNITELECTRICCHARGE_UNITS(ROW, ...) ROW(__VA_ARGS__, coulombs, "C", 1.0, "")

class NSUnitElectricCharge : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITELECTRICCHARGE_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitElectricCharge, NSUnitElectricCharge)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitElectricCharge>& baseUnit() { return coulombs(); }
};

}  // namespace Foundation
