#pragma once
// UnitMolarConcentration: amount of substance per volume. Its base unit is molar.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to molar.
#define CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, molar, "M", 1.0)                        \
  ROW(__VA_ARGS__, milliMolar, "mM", 0.001)

class UnitMolarConcentration final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMOLARCONCENTRATION_UNITS(FOUNDATION_DECLARE_UNIT, UnitMolarConcentration, UnitMolarConcentration)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitMolarConcentration> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitMolarConcentration>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitMolarConcentration>& baseUnit() { return molar(); }
};

}  // namespace CustomUnits
