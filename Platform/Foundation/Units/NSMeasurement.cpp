/*
 * Implements the object form of a measurement. The constructor refuses a null unit,
 * canBeConvertedToUnit decides whether a conversion is allowed, and measurementByConvertingToUnit
 * relies on that check before it builds a new measurement.
 */
#include "Platform/Foundation/Units/NSMeasurement.hpp"

#include <stdexcept>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace Foundation {

NSMeasurement::NSMeasurement(double doubleValue, std::shared_ptr<const NSUnit> unit)
    : doubleValue_(doubleValue), unit_(std::move(unit)) {
  if (!unit_) {
    throw std::invalid_argument("a measurement needs a unit");
  }
}

bool NSMeasurement::canBeConvertedToUnit(const NSUnit& unit) const {
  // Equal units always convert, even when neither is a dimension, such as two plain NSUnit objects
  // with the same symbol.
  if (unit_->isEqual(unit)) {
    return true;
  }
  const auto* from = dynamic_cast<const NSDimension*>(unit_.get());
  const auto* to = dynamic_cast<const NSDimension*>(&unit);
  return from != nullptr && to != nullptr && from->isSameDimension(*to);
}

std::shared_ptr<const NSMeasurement> NSMeasurement::measurementByConvertingToUnit(
    std::shared_ptr<const NSUnit> unit) const {
  if (!unit || !canBeConvertedToUnit(*unit)) {
    throw std::invalid_argument("cannot convert a measurement in \"" + unit_->symbol() + "\" to that unit");
  }
  const auto* from = dynamic_cast<const NSDimension*>(unit_.get());
  const auto* to = dynamic_cast<const NSDimension*>(unit.get());
  // A unit that is not a dimension only gets here when it is equal to this one, so its value is
  // kept as it is.
  const double value = (from != nullptr && to != nullptr) ? detail::convert(doubleValue_, *from, *to) : doubleValue_;
  return std::make_shared<const NSMeasurement>(value, std::move(unit));
}

}  // namespace Foundation
