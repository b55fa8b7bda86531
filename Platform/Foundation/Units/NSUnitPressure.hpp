#pragma once
// NSUnitPressure: pressures, with the platform's predefined units that this system uses. Its base unit is
// newtonsPerMetersSquared.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to newtonsPerMetersSquared, formatter identifier.
#define FOUNDATION_NSUNITPRESSURE_UNITS(ROW, ...)                                   \
  ROW(__VA_ARGS__, newtonsPerMetersSquared, "N/m²", 1.0, "newton-per-square-meter") \
  ROW(__VA_ARGS__, gigapascals, "GPa", 1e9, "gigapascal")                           \
  ROW(__VA_ARGS__, megapascals, "MPa", 1e6, "megapascal")

class NSUnitPressure : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITPRESSURE_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitPressure, NSUnitPressure)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitPressure>& baseUnit() { return newtonsPerMetersSquared(); }
};

}  // namespace Foundation
