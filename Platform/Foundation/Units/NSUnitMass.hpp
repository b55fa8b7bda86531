#pragma once
// NSUnitMass: masses, with the platform's predefined units that this system uses. Its base unit is kilograms.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to kilograms, formatter identifier.
#define FOUNDATION_NSUNITMASS_UNITS(ROW, ...)           \
  ROW(__VA_ARGS__, kilograms, "kg", 1.0, "kilogram")    \
  ROW(__VA_ARGS__, grams, "g", 0.001, "gram")           \
  ROW(__VA_ARGS__, milligrams, "mg", 1e-6, "milligram") \
  ROW(__VA_ARGS__, micrograms, "µg", 1e-9, "microgram") \
  ROW(__VA_ARGS__, nanograms, "ng", 1e-12, "nanogram")  \
  ROW(__VA_ARGS__, picograms, "pg", 1e-15, "picogram")

class NSUnitMass : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITMASS_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitMass, NSUnitMass)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitMass>& baseUnit() { return kilograms(); }
};

}  // namespace Foundation
