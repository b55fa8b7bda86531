/*
 * Turns a double into axis-label text. NaN, zero and whole numbers of magnitude 1 to under 100 are
 * written directly. Other finite values are written as a mantissa and a power of ten with
 * superscript digits from toUpperscript.
 */
#include "Support/PowerFormatter.hpp"

#include <cmath>

#include "Platform/Foundation/Formatting/StringFormat.hpp"
#include "Support/Superscript.hpp"

namespace Support {
namespace {

std::optional<std::string> powerText(double v) {
  if (std::isnan(v)) return "NaN";
  if (v == 0) return "0";
  const double magnitude = std::fabs(v);
  if (magnitude >= 1.0 && magnitude < 100.0) return std::to_string(static_cast<long long>(std::trunc(v)));
  if (std::isinf(v)) return std::nullopt;

  const double l = std::log10(magnitude);
  const double e = std::floor(l);
  const double m = std::pow(10.0, l - e);
  const double mantissa = v < 0 ? -m : m;
  const std::string power = "10" + toUpperscript(static_cast<std::int64_t>(e));
  // For 2.5e-3, l = -2.602 and e = -3, so m = 10^0.398 = 2.5. Its fraction 0.5 is not below 0.05,
  // which picks "%.1f" and gives 2.5∙10⁻³.
  if (std::fabs(mantissa - 1.0) < 0.01) return power;
  // The fraction is measured from floor(M), the integer at or below M, not from the nearest one.
  const char* format = std::fabs(mantissa - std::floor(mantissa)) < 0.05 ? "%.0f" : "%.1f";
  return *Foundation::stringWithFormat(format, {mantissa}) + "∙" + power;  // U+2219
}

}  // namespace

std::optional<std::string> PowerFormatter::string(const Foundation::Any& value) const {
  const auto number = Foundation::conditionalCast<double>(value);
  if (!number) return std::string();
  return powerText(*number);
}

}  // namespace Support
