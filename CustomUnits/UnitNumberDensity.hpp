#pragma once
// UnitNumberDensity: particles per volume. Its base unit is perMeterCubed.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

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

  [[nodiscard]] static const std::shared_ptr<const UnitNumberDensity>& baseUnit() { return perMeterCubed(); }
};

}  // namespace CustomUnits
