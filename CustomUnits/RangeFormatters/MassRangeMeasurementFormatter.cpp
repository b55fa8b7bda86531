/*
 * Chooses a mass's display unit from its magnitude in kilograms; tiny nonzero masses skip the
 * ladder and are written as a power of ten of kilograms. Zero and the remaining masses go through
 * the shared ladder step.
 */
#include "CustomUnits/RangeFormatters/MassRangeMeasurementFormatter.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "CustomUnits/Dimensions/NSUnitMass.hpp"
#include "Platform/Foundation/Formatting/StringFormat.hpp"
#include "Support/Superscript.hpp"

namespace CustomUnits {
namespace {

// In kilograms; only nonzero masses whose magnitude lies below it take the power-of-ten text.
constexpr double powerOfTenBound = 1e-19;

// "(1.5±0.2)∙10⁻²⁰kg": the value's mantissa and the uncertainty scaled to the same power of ten.
std::string powerOfTenText(double kilograms, double uncertaintyKilograms) {
  // When no decomposition comes back, the text is "NaN" and the uncertainty is not written.
  const auto parts = Support::number2power10(kilograms);
  if (!parts) {
    return "NaN";
  }
  // Fixed "%.1f" ignores the range formatter's digits and locale; if formatting yields nothing,
  // value_or leaves only the power and unit.
  const auto numbers =
      Foundation::stringWithFormat("(%.1f±%.1f)∙", {parts->mantisse, uncertaintyKilograms * parts->scale});
  return numbers.value_or("") + "10" + Support::toUpperscript(parts->exponent) + "kg";
}

}  // namespace

std::string MassRangeMeasurementFormatter::string(
    const std::vector<Foundation::Measurement<Foundation::NSUnitMass>>& measurements) {
  // Bounds are in kilograms; nanograms lose fraction digits in both of their bands, unlike the
  // other gram multiples.
  static constexpr std::array<detail::RangeBand<Foundation::NSUnitMass>, 13> bands = {{
      {1e-17, &NSUnitMass::femtograms, false},
      {9e-16, &NSUnitMass::femtograms, true},
      {1e-14, &NSUnitMass::picograms, false},
      {9e-13, &NSUnitMass::picograms, true},
      {1e-11, &NSUnitMass::nanograms, true},
      {9e-10, &NSUnitMass::nanograms, true},
      {1e-8, &NSUnitMass::micrograms, false},
      {9e-7, &NSUnitMass::micrograms, true},
      {1e-5, &NSUnitMass::milligrams, false},
      {9e-4, &NSUnitMass::milligrams, true},
      {0.01, &NSUnitMass::grams, false},
      {0.9, &NSUnitMass::grams, true},
      {std::numeric_limits<double>::infinity(), &NSUnitMass::kilograms, false},
  }};
  if (measurements.size() < 2) {
    return {};
  }
  const double kilograms = measurements[0].converted(NSUnitMass::kilograms()).value;
  // Zero has no power of ten; as the single mass formatter does, it is written in kilograms.
  if (kilograms == 0) {
    // A one-element ladder holds only the kilogram band, so the search stops at once.
    return MeasurementRangeFormatter::string(measurements, kilograms, std::array{bands.back()});
  }
  // 1.5e-20 kg is below 1e-19 and takes this path; NaN fails the comparison and falls through to
  // the ladder, which writes it in kilograms.
  if (std::fabs(kilograms) < powerOfTenBound) {
    return powerOfTenText(kilograms, measurements[1].converted(NSUnitMass::kilograms()).value);
  }
  return MeasurementRangeFormatter::string(measurements, kilograms, bands);
}

}  // namespace CustomUnits
