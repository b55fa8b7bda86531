#pragma once
// NSMeasurement: the object form of a measurement (a double and any unit), as lists of measurements
// are handed to the range formatters. Immutable; shared as std::shared_ptr<const NSMeasurement>.
//
//   auto value = std::make_shared<const Foundation::NSMeasurement>(2.5, Foundation::NSUnitMass::grams());
//   value->measurementByConvertingToUnit(Foundation::NSUnitMass::kilograms())->doubleValue();   // 0.0025

#include <memory>

#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnit.hpp"

namespace Foundation {

class NSMeasurement {
 public:
  // initWithDoubleValue:unit:. Throws std::invalid_argument for a null unit.
  NSMeasurement(double doubleValue, std::shared_ptr<const NSUnit> unit);
  template <class UnitType>
  explicit NSMeasurement(const Measurement<UnitType>& measurement)
      : NSMeasurement(measurement.value, measurement.unit()) {}
  NSMeasurement(const NSMeasurement&) = delete;
  NSMeasurement& operator=(const NSMeasurement&) = delete;

  [[nodiscard]] double doubleValue() const noexcept { return doubleValue_; }
  [[nodiscard]] const std::shared_ptr<const NSUnit>& unit() const noexcept { return unit_; }

  // True for an equal unit, or a unit of the same dimension class.
  [[nodiscard]] bool canBeConvertedToUnit(const NSUnit& unit) const;
  // This measurement in `unit`; throws std::invalid_argument when it cannot be converted, as the
  // platform raises its invalid-argument exception.
  [[nodiscard]] std::shared_ptr<const NSMeasurement> measurementByConvertingToUnit(
      std::shared_ptr<const NSUnit> unit) const;

 private:
  double doubleValue_;
  std::shared_ptr<const NSUnit> unit_;
};

}  // namespace Foundation
