#pragma once
// UnitMolarMagneticSusceptibility: magnetic susceptibility per amount of substance. Its base unit is
// cubicmetersPerMole.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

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

  [[nodiscard]] static const std::shared_ptr<const UnitMolarMagneticSusceptibility>& baseUnit() {
    return cubicmetersPerMole();
  }
};

}  // namespace CustomUnits
