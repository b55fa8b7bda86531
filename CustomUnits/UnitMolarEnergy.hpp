#pragma once
// UnitMolarEnergy: energy per amount of substance; electronVolts is one electron volt per particle, in joules per mole.
// Its base unit is joulesPerMol.

#include <memory>

#include "Platform/Foundation/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to joulesPerMol.
#define CUSTOMUNITS_UNITMOLARENERGY_UNITS(ROW, ...)    \
  ROW(__VA_ARGS__, joulesPerMol, "J/mol", 1.0)         \
  ROW(__VA_ARGS__, kilojoulesPerMol, "kJ/mol", 1000.0) \
  ROW(__VA_ARGS__, electronVolts, "eV", 96485.0)

class UnitMolarEnergy final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITMOLARENERGY_UNITS(FOUNDATION_DECLARE_UNIT, UnitMolarEnergy, UnitMolarEnergy)

  [[nodiscard]] static const std::shared_ptr<const UnitMolarEnergy>& baseUnit() { return joulesPerMol(); }
};

}  // namespace CustomUnits
