#pragma once
// UnitDensity: mass per volume. Its base unit is kilogramsPerMeterCubed.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to kilogramsPerMeterCubed.
#define CUSTOMUNITS_UNITDENSITY_UNITS(ROW, ...)          \
  ROW(__VA_ARGS__, kilogramsPerMeterCubed, "kg/m³", 1.0) \
  ROW(__VA_ARGS__, gramsPerCentimeterCubed, "g/cm³", 1000.0)

class UnitDensity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITDENSITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitDensity, UnitDensity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitDensity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitDensity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitDensity>& baseUnit() { return kilogramsPerMeterCubed(); }
};

}  // namespace CustomUnits
