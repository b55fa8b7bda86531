/*
 * Converts linearly: the base value is value × coefficient + constant, and the inverse subtracts,
 * then divides, so coefficient 1000 turns 2 into 2000.
 */
#include "Platform/Foundation/NSUnitConverterLinear.hpp"

namespace Foundation {

double NSUnitConverterLinear::baseUnitValueFromValue(double value) const { return value * coefficient_ + constant_; }

double NSUnitConverterLinear::valueFromBaseUnitValue(double baseUnitValue) const {
  return (baseUnitValue - constant_) / coefficient_;
}

// Equal only to another linear converter with identical numbers.
bool NSUnitConverterLinear::isEqual(const NSUnitConverter& other) const {
  const auto* linear = dynamic_cast<const NSUnitConverterLinear*>(&other);
  return linear != nullptr && linear->coefficient_ == coefficient_ && linear->constant_ == constant_;
}

}  // namespace Foundation
