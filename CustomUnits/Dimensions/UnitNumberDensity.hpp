#pragma once
// UnitNumberDensity: particles per volume. Its base unit is perMeterCubed.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to perMeterCubed.
#define CUSTOMUNITS_UNITNUMBERDENSITY_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, perMeterCubed, "m⁻³", 1.0)         \
  ROW(__VA_ARGS__, perCentimeterCubed, "cm⁻³", 1e6)   \
  ROW(__VA_ARGS__, perKilometerCubed, "km⁻³", 1e-9)

class UnitNumberDensity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITNUMBERDENSITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitNumberDensity, UnitNumberDensity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitNumberDensity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitNumberDensity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitNumberDensity>& baseUnit() { return perMeterCubed(); }
};

}  // namespace CustomUnits
