#pragma once
// UnitMolarConcentration: amount of substance per volume. Its base unit is molar.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to molar.
#define CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, molar, "M", 1.0)                        \
  ROW(__VA_ARGS__, milliMolar, "mM", 0.001)

class UnitMolarConcentration final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(FOUNDATION_DECLARE_UNIT, UnitMolarConcentration, UnitMolarConcentration)

  [[nodiscard]] static const std::shared_ptr<const UnitMolarConcentration>& baseUnit() { return molar(); }
};

}  // namespace CustomUnits
