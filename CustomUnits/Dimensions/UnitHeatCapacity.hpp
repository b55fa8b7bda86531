#pragma once
// UnitHeatCapacity: heat capacity per mass. Its base unit is joulesPerKilogramKelvin.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to joulesPerKilogramKelvin.
#define CUSTOMUNITS_UNITHEATCAPACITY_UNITS(ROW, ...)       \
  ROW(__VA_ARGS__, joulesPerKilogramKelvin, "J/kg∙K", 1.0) \
  ROW(__VA_ARGS__, kilojoulesPerKilogramKelvin, "kJ/kg∙K", 1000.0)

class UnitHeatCapacity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITHEATCAPACITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitHeatCapacity, UnitHeatCapacity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitHeatCapacity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitHeatCapacity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitHeatCapacity>& baseUnit() { return joulesPerKilogramKelvin(); }
};

}  // namespace CustomUnits
