#pragma once
// NSUnitDuration: durations, with the platform's predefined units that this system uses. Its base unit is seconds.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to seconds, formatter identifier.
#define FOUNDATION_NSUNITDURATION_UNITS(ROW, ...)            \
  ROW(__VA_ARGS__, hours, "hr", 3600.0, "hour")              \
  ROW(__VA_ARGS__, minutes, "min", 60.0, "minute")           \
  ROW(__VA_ARGS__, seconds, "s", 1.0, "second")              \
  ROW(__VA_ARGS__, milliseconds, "ms", 0.001, "millisecond") \
  ROW(__VA_ARGS__, microseconds, "µs", 1e-6, "microsecond")

class NSUnitDuration : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITDURATION_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitDuration, NSUnitDuration)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitDuration>& baseUnit() { return seconds(); }
};

}  // namespace Foundation
