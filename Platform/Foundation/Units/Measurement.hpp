#pragma once
// Measurement<UnitType>: a value with a unit of one type, copied as a value. Measurements in a dimension
// (UnitType derived from NSDimension) convert to any other unit of that dimension.
//
//   Foundation::Measurement<NSUnitLength> run(5, NSUnitLength::kilometers());
//   run.converted(NSUnitLength::meters()).value;   // 5000

#include <concepts>
#include <memory>
#include <stdexcept>

#include "Platform/Foundation/Units/NSDimension.hpp"
#include "Platform/Foundation/Units/NSUnit.hpp"

namespace Foundation {

template <class UnitType>
class Measurement {
  static_assert(std::derived_from<UnitType, NSUnit>, "a measurement's unit type is an NSUnit class");

 public:
  using Unit = UnitType;

  // Throws std::invalid_argument for a null unit.
  Measurement(double initialValue, std::shared_ptr<const UnitType> unit) : value(initialValue), unit_(std::move(unit)) {
    if (!unit_) {
      throw std::invalid_argument("a measurement needs a unit");
    }
  }

  double value;
  [[nodiscard]] const std::shared_ptr<const UnitType>& unit() const noexcept { return unit_; }

  // This measurement in `otherUnit`: the value through the dimension's base unit, unchanged when the
  // units are equal.
  [[nodiscard]] Measurement converted(
      std::shared_ptr<const UnitType> otherUnit) const requires std::derived_from<UnitType, NSDimension> {
    if (!otherUnit) {
      throw std::invalid_argument("a measurement needs a unit");
    }
    const double convertedValue = detail::convert(value, *unit_, *otherUnit);
    return Measurement(convertedValue, std::move(otherUnit));
  }

  void convert(std::shared_ptr<const UnitType> otherUnit) requires std::derived_from<UnitType, NSDimension> {
    *this = converted(std::move(otherUnit));
  }

 private:
  std::shared_ptr<const UnitType> unit_;
};

}  // namespace Foundation
