/*
 * Writes a mass in one of three ways, based on its magnitude in kilograms: a gram-multiple ladder
 * for the middle range, a hand-built power of ten below 0.9 fg, and PowerFormatter from 1000 kg
 * upward.
 */
#include "CustomUnits/Formatters/MassMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Dimensions/NSUnitMass.hpp"
#include "Platform/Foundation/Formatting/StringFormat.hpp"
#include "Support/Superscript.hpp"

namespace CustomUnits {
namespace {

constexpr double powerOfTenBelow = 9e-19;     // 0.9 fg
constexpr double powerFormatterFrom = 1000;   // kg

}  // namespace

std::string MassMeasurementFormatter::string(const Foundation::Measurement<Foundation::NSUnitMass>& measurement) const {
  // Example: 0.5 kg is not below 0.0009 but is below 0.9, so it is written in grams as "500g".
  static constexpr std::array<detail::Band<Foundation::NSUnitMass>, 7> ladder{{
      {9e-16, &NSUnitMass::femtograms},
      {9e-13, &NSUnitMass::picograms},
      {9e-10, &NSUnitMass::nanograms},
      {9e-7, &NSUnitMass::micrograms},
      {0.0009, &NSUnitMass::milligrams},
      {0.9, &NSUnitMass::grams},
      {0, &NSUnitMass::kilograms},
  }};
  const double kilograms = measurement.converted(NSUnitMass::kilograms()).value;
  const double x = std::fabs(kilograms);
  // Zero is tested first because it is also below powerOfTenBelow and would otherwise be sent to
  // number2power10.
  if (x == 0) {
    return detail::platformString(*this, measurement, &NSUnitMass::kilograms);
  }
  if (x < powerOfTenBelow) {
    return powerOfTenKilograms(kilograms);
  }
  if (x >= powerFormatterFrom) {
    // The threshold is tested in kilograms, but the text uses the caller's value and symbol; for
    // example, 2 t yields PowerFormatter's text of 2 followed by "t".
    return detail::powerFormatterString(measurement.value, measurement.unit()->symbol());
  }
  // NaN fails every comparison above and reaches this line.
  return detail::platformString(*this, measurement, detail::bandOf(ladder, x).displayUnit);  // NaN: kilograms
}

std::string MassMeasurementFormatter::powerOfTenKilograms(double kilograms) const {
  const auto parts = Support::number2power10(kilograms);
  if (!parts) {
    // number2power10 gave no parts.
    return "?";
  }
  // The decimal count comes from the significant-digit maximum: with 2, the format is "%.2f∙" and
  // a mantissa of 5 prints "5.00∙". The result is then followed by "10", the superscript exponent
  // and "kg".
  const std::string format = "%." + std::to_string(numberFormatter().maximumSignificantDigits()) + "f∙";
  return Foundation::stringWithFormat(format, {parts->mantisse}).value_or("?") + "10" +
         Support::toUpperscript(parts->exponent) + NSUnitMass::kilograms()->symbol();
}

}  // namespace CustomUnits
