#pragma once
// UnitMassFlux: mass per area and time. Its base unit is kilogramsPerMeterSquaredSecond.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to kilogramsPerMeterSquaredSecond.
#define CUSTOMUNITS_UNITMASSFLUX_UNITS(ROW, ...) ROW(__VA_ARGS__, kilogramsPerMeterSquaredSecond, "kg/m²s", 1.0)

class UnitMassFlux final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMASSFLUX_UNITS(FOUNDATION_DECLARE_UNIT, UnitMassFlux, UnitMassFlux)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitMassFlux> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitMassFlux>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitMassFlux>& baseUnit() {
    return kilogramsPerMeterSquaredSecond();
  }
};

}  // namespace CustomUnits
