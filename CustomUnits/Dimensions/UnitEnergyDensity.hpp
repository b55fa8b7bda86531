#pragma once
// UnitEnergyDensity: energy per area (a fluence). Its base unit is joulesPerMeterSquared.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to joulesPerMeterSquared.
#define CUSTOMUNITS_UNITENERGYDENSITY_UNITS(ROW, ...)  \
  ROW(__VA_ARGS__, joulesPerMeterSquared, "J/m²", 1.0) \
  ROW(__VA_ARGS__, electronVoltsPerMeterSqared, "eV/m²", 1.6021766208e-19)

class UnitEnergyDensity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITENERGYDENSITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitEnergyDensity, UnitEnergyDensity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitEnergyDensity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitEnergyDensity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitEnergyDensity>& baseUnit() { return joulesPerMeterSquared(); }
};

}  // namespace CustomUnits
