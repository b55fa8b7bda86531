#pragma once
// UnitNumber: a plain count; its one unit has the empty symbol. Its base unit is none.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to none.
#define CUSTOMUNITS_UNITNUMBER_UNITS(ROW, ...) ROW(__VA_ARGS__, none, "", 1.0)

class UnitNumber final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITNUMBER_UNITS(FOUNDATION_DECLARE_UNIT, UnitNumber, UnitNumber)

  [[nodiscard]] static const std::shared_ptr<const UnitNumber>& baseUnit() { return none(); }
};

}  // namespace CustomUnits
