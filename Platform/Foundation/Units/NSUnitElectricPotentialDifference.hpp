#pragma once
// NSUnitElectricPotentialDifference: electric potential differences, with the platform's predefined units that this
// system uses. Its base unit is volts.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

// Predefined units: member, symbol, coefficient to volts, formatter identifier.
#define FOUNDATION_NSUNITELECTRICPOTENTIALDIFFERENCE_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, megavolts, "MV", 1e6, "megavolt")                 \
  ROW(__VA_ARGS__, kilovolts, "kV", 1e3, "kilovolt")                 \
  ROW(__VA_ARGS__, volts, "V", 1.0, "volt")                          \
  ROW(__VA_ARGS__, millivolts, "mV", 0.001, "millivolt")             \
  ROW(__VA_ARGS__, microvolts, "µV", 1e-6, "microvolt")

class NSUnitElectricPotentialDifference : public NSDimension {
 public:
  using NSDimension::NSDimension;

  FOUNDATION_NSUNITELECTRICPOTENTIALDIFFERENCE_UNITS(FOUNDATION_DECLARE_UNIT, NSUnitElectricPotentialDifference,
                                                     NSUnitElectricPotentialDifference)

  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const NSUnitElectricPotentialDifference>& baseUnit() { return volts(); }
};

}  // namespace Foundation
