#pragma once
// NSUnitLength: lengths, with the platform's predefined units that this system uses. Its base unit is meters.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to meters, formatter identifier.
#define FOUNDATION_NSUNITLENGTH_UNITS(ROW, ...)            \
  ROW(__VA_ARGS__, kilometers, "km", 1e3, "kilometer")     \
  ROW(__VA_ARGS__, meters, "m", 1.0, "meter")              \
  ROW(__VA_ARGS__, millimeters, "mm", 0.001, "millimeter") \
  ROW(__VA_ARGS__, micrometers, "µm", 1e-6, "micrometer")  \
  ROW(__VA_ARGS__, nanometers, "nm", 1e-9, "nanometer")

class NSUnitLength : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITLENGTH_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitLength, NSUnitLength)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitLength>& baseUnit() { return meters(); }
};

}  // namespace Foundation
