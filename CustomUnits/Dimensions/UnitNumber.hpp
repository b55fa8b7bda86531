#pragma once
// UnitNumber: a plain count; its one unit has the empty symbol. Its base unit is none.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to none.
#define CUSTOMUNITS_UNITNUMBER_UNITS(ROW, ...) ROW(__VA_ARGS__, none, "", 1.0)

class UnitNumber final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITNUMBER_UNITS(FOUNDATION_DECLARE_UNIT, UnitNumber, UnitNumber)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitNumber> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitNumber>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitNumber>& baseUnit() { return none(); }
};

}  // namespace CustomUnits
