#pragma once
// UnitMolarMagneticSusceptibility: magnetic susceptibility per amount of substance. Its base unit is
// cubicmetersPerMole.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to cubicmetersPerMole.
#define CUSTOMUNITS_UNITMOLARMAGNETICSUSCEPTIBILITY_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, cubicmetersPerMole, "m³/mol", 1.0)               \
  ROW(__VA_ARGS__, cubiccentimetersPerMole, "cm³/mol", 1e-6)

class UnitMolarMagneticSusceptibility final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMOLARMAGNETICSUSCEPTIBILITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitMolarMagneticSusceptibility,
                                                    UnitMolarMagneticSusceptibility)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitMolarMagneticSusceptibility> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitMolarMagneticSusceptibility>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitMolarMagneticSusceptibility>& baseUnit() {
    return cubicmetersPerMole();
  }
};

}  // namespace CustomUnits
