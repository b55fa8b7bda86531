#pragma once
// UnitHeatCapacity: heat capacity per mass. Its base unit is joulesPerKilogramKelvin.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to joulesPerKilogramKelvin.
#define CUSTOMUNITS_UNITHEATCAPACITY_UNITS(ROW, ...)       \
  ROW(__VA_ARGS__, joulesPerKilogramKelvin, "J/kg∙K", 1.0) \
  ROW(__VA_ARGS__, kilojoulesPerKilogramKelvin, "kJ/kg∙K", 1000.0)

class UnitHeatCapacity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITHEATCAPACITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitHeatCapacity, UnitHeatCapacity)

  [[nodiscard]] static const std::shared_ptr<const UnitHeatCapacity>& baseUnit() { return joulesPerKilogramKelvin(); }
};

}  // namespace CustomUnits
