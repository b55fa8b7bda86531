/*
 * Implements NSNumber's conversions. doubleValue widens whatever alternative is held. Each exactly
 * specialization first handles the integer alternatives, then the floating ones through
 * doubleValue. A bool has no case of its own, so it reads as 0 or 1.
 */
#include "Platform/Foundation/Formatting/NSNumber.hpp"

#include <cmath>
#include <limits>

namespace Foundation {
namespace {

// Whether an integer survives a round trip through the floating type T.
template <class T, class Integer>
std::optional<T> exactFloating(Integer value) {
  // Example: the int64 value 2^53+1 becomes 2^53 as a double. Casting back gives 2^53, which
  // differs from the original, so it yields nullopt.
  const T converted = static_cast<T>(value);
  // 2^63 and 2^64 are exact in floating point but have no integer form: compare before casting back.
  if (!(converted < static_cast<T>(std::numeric_limits<Integer>::max()))) return std::nullopt;
  // This cast is reached only for values below the integer's maximum, so it stays defined.
  if (static_cast<Integer>(converted) != value) return std::nullopt;
  return converted;
}

}  // namespace

double NSNumber::doubleValue() const noexcept {
  // Every alternative, bool included, converts to double. Values above 2^53 may round.
  return std::visit([](auto value) { return static_cast<double>(value); }, value_);
}

template <>
std::optional<double> NSNumber::exactly<double>() const noexcept {
  // Stored integers must survive the trip through double exactly. Stored floats and doubles are
  // returned as doubles directly.
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) return exactFloating<double>(*integer);
  if (const auto* unsignedInteger = std::get_if<std::uint64_t>(&value_)) return exactFloating<double>(*unsignedInteger);
  return doubleValue();
}

template <>
std::optional<float> NSNumber::exactly<float>() const noexcept {
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) return exactFloating<float>(*integer);
  if (const auto* unsignedInteger = std::get_if<std::uint64_t>(&value_)) return exactFloating<float>(*unsignedInteger);
  const double value = doubleValue();
  // Only finite values beyond float's largest value are refused (1e300 gives nullopt). Infinities
  // and NaN pass through, and in-range values may round (0.1 gives 0.1f).
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

template <>
std::optional<std::int64_t> NSNumber::exactly<std::int64_t>() const noexcept {
  if (const auto* integer = std::get_if<std::int64_t>(&value_)) return *integer;
  if (const auto* unsignedInteger = std::get_if<std::uint64_t>(&value_)) {
    // A uint64 above the int64 maximum, for example 2^63, has no int64 form.
    if (*unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(*unsignedInteger);
  }
  const double value = doubleValue();
  // The range test also rejects NaN, because every comparison with it is false. The trunc test
  // rejects fractions: 2.5 gives nullopt, 3.0 gives 3.
  if (!(value >= -0x1p63 && value < 0x1p63) || std::trunc(value) != value) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace Foundation
