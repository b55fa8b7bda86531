#pragma once
// UnitMassFlux: mass per area and time. Its base unit is kilogramsPerMeterSquaredSecond.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to kilogramsPerMeterSquaredSecond.
#define CUSTOMUNITS_UNITMASSFLUX_UNITS(ROW, ...) ROW(__VA_ARGS__, kilogramsPerMeterSquaredSecond, "kg/m²s", 1.0)

class UnitMassFlux final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMASSFLUX_UNITS(FOUNDATION_DECLARE_UNIT, UnitMassFlux, UnitMassFlux)

  [[nodiscard]] static const std::shared_ptr<const UnitMassFlux>& baseUnit() {
    return kilogramsPerMeterSquaredSecond();
  }
};

}  // namespace CustomUnits
