#pragma once
// UnitMassRate: mass per time. Its base unit is kilogramsPerSecond.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to kilogramsPerSecond.
#define CUSTOMUNITS_UNITMASSRATE_UNITS(ROW, ...) ROW(__VA_ARGS__, kilogramsPerSecond, "kg/s", 1.0)

class UnitMassRate final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMASSRATE_UNITS(FOUNDATION_DECLARE_UNIT, UnitMassRate, UnitMassRate)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitMassRate> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitMassRate>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitMassRate>& baseUnit() { return kilogramsPerSecond(); }
};

}  // namespace CustomUnits
