#pragma once
// UnitMolarEnergy: energy per amount of substance; electronVolts is one electron volt per particle, in joules per mole.
// Its base unit is joulesPerMol.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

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

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitMolarEnergy> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitMolarEnergy>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitMolarEnergy>& baseUnit() { return joulesPerMol(); }
};

}  // namespace CustomUnits
