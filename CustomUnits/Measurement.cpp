#include "CustomUnits/Measurement.hpp"

#include <cmath>
#include <limits>

namespace CustomUnits {

double Measurement<Foundation::NSUnitEnergy>::ev() {
  static const double joulesPerElectronVolt = electronVolts(1).converted(NSUnitEnergy::joules()).value;
  return joulesPerElectronVolt;
}

float detail::singlePrecision(double value) noexcept {
  constexpr double largest = std::numeric_limits<float>::max();
  // Halfway between the largest float and 2^128: from here on (ties to even) the value rounds to infinity.
  constexpr double overflow = largest + 0x1p103;
  const double magnitude = std::fabs(value);
  if (std::isnan(value) || magnitude <= largest) {
    return static_cast<float>(value);
  }
  const float rounded =
      magnitude >= overflow ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
  return value < 0 ? -rounded : rounded;
}

}  // namespace CustomUnits
