#pragma once
// NSUnitTemperature: temperatures, with the platform's predefined units that this system uses. Its base unit is kelvin.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to kelvin, formatter identifier.
#define FOUNDATION_NSUNITTEMPERATURE_UNITS(ROW, ...) ROW(__VA_ARGS__, kelvin, "K", 1.0, "kelvin")

class NSUnitTemperature : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITTEMPERATURE_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitTemperature, NSUnitTemperature)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitTemperature>& baseUnit() { return kelvin(); }
};

}  // namespace Foundation
