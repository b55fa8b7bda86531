/*
 * Writes speeds in m/s or km/s, by size, and sets up the variant with fixed fraction digits.
 */
#include "CustomUnits/Formatters/SpeedMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"

namespace CustomUnits {

// Delegating first applies the shared 2-digit settings, which the lines below then override.
SpeedMeasurementFormatter::SpeedMeasurementFormatter(FractionDigits fractionDigits) : SpeedMeasurementFormatter() {
  auto& numbers = numberFormatter();
  // Significant digits must be off, or the fraction-digit limits are ignored; one integer digit
  // keeps "0.25" from becoming ".25".
  numbers.setUsesSignificantDigits(false);
  numbers.setMinimumIntegerDigits(1);
  numbers.setMinimumFractionDigits(fractionDigits.count);
  numbers.setMaximumFractionDigits(fractionDigits.count);
}

std::string SpeedMeasurementFormatter::string(const Foundation::Measurement<Foundation::NSUnitSpeed>& measurement) const {
  static constexpr std::array<detail::Band<Foundation::NSUnitSpeed>, 2> bands{{
      {100, &NSUnitSpeed::metersPerSecond},
      {0, &NSUnitSpeed::kilometersPerSecond},
  }};
  const double metersPerSecond = std::fabs(measurement.converted(NSUnitSpeed::metersPerSecond()).value);
  return detail::platformString(*this, measurement, detail::bandOf(bands, metersPerSecond).displayUnit);
}

}  // namespace CustomUnits
