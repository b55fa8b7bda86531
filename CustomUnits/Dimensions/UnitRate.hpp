#pragma once
// UnitRate: events per time. Its base unit is perSeconds.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to perSeconds.
#define CUSTOMUNITS_UNITRATE_UNITS(ROW, ...)      \
  ROW(__VA_ARGS__, perSeconds, "s⁻¹", 1.0)        \
  ROW(__VA_ARGS__, perMinutes, "min⁻¹", 1.0 / 60) \
  ROW(__VA_ARGS__, perHours, "h⁻¹", 1.0 / 3600)   \
  ROW(__VA_ARGS__, perDays, "d⁻¹", 1.0 / 86400)

class UnitRate final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITRATE_UNITS(FOUNDATION_DECLARE_UNIT, UnitRate, UnitRate)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitRate> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitRate>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitRate>& baseUnit() { return perSeconds(); }
};

}  // namespace CustomUnits
