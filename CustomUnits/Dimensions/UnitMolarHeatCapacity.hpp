#pragma once
// UnitMolarHeatCapacity: heat capacity per amount of substance. Its base unit is joulesPerMolKelvin.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to joulesPerMolKelvin.
#define CUSTOMUNITS_UNITMOLARHEATCAPACITY_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, joulesPerMolKelvin, "J/mol∙K", 1.0)    \
  ROW(__VA_ARGS__, kilojoulesPerMolKelvin, "kJ/mol∙K", 1000.0)

class UnitMolarHeatCapacity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMOLARHEATCAPACITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitMolarHeatCapacity, UnitMolarHeatCapacity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitMolarHeatCapacity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitMolarHeatCapacity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitMolarHeatCapacity>& baseUnit() { return joulesPerMolKelvin(); }
};

}  // namespace CustomUnits
