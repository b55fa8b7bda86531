#pragma once
// NSUnitEnergy: energies, with the platform's predefined units that this system uses. Its base unit is joules.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to joules, formatter identifier.
#define FOUNDATION_NSUNITENERGY_UNITS(ROW, ...)        \
  ROW(__VA_ARGS__, kilojoules, "kJ", 1e3, "kilojoule") \
  ROW(__VA_ARGS__, joules, "J", 1.0, "joule")          \
  ROW(__VA_ARGS__, kilowattHours, "kWh", 3.6e6, "kilowatt-hour")

class NSUnitEnergy : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITENERGY_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitEnergy, NSUnitEnergy)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitEnergy>& baseUnit() { return joules(); }
};

}  // namespace Foundation
