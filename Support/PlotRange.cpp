/*
 * Implements the interval, amplitude and unit-prefix rules as templates instantiated for float and
 * double. The prefix table maps a base-10 exponent to a prefix and a power k. The amplitude and
 * value rules both look it up through prefixFor and differ only in where the exponent comes from.
 */
#include "Support/PlotRange.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace Support {
namespace {

// Decimal prefixes by the decade s of the data: the first row whose bound s reaches; below them all
// (minus infinity and NaN included), femto.
struct PrefixRow {
  int bound;
  std::string_view prefix;
  int k;  // the factor returned is 10^-k
};
constexpr std::array<PrefixRow, 7> prefixRows{{
    {5, "M", 6},
    {2, "k", 3},
    {0, "", 0},
    {-3, "m", -3},
    {-6, "µ", -6},  // U+00B5
    {-9, "n", -9},
    {-12, "p", -12},
}};
constexpr PrefixRow femto{0, "f", -15};

template <class T>
const PrefixRow& prefixFor(T s) {
  // Rows descend by bound, so the first match is the largest bound not above s: s = 2.7 fails 5,
  // matches 2 and gives k.
  for (const auto& row : prefixRows) {
    if (s >= static_cast<T>(row.bound)) return row;
  }
  return femto;
}

template <class T>
T majorInterval(std::span<const T> values, T scale) {
  const T a = values.empty() ? T(0) : values[0];
  const T b = values.size() < 2 ? a : values[1];
  const T x = (b - a) * scale;
  const T l = std::log10(x);
  // trunc rounds toward zero, so below 1 the power p lies above x: x = 0.03 gives l = -1.52, p =
  // 0.1, q = 0.3 and an interval of 0.02.
  const T p = std::pow(T(10), std::trunc(l));
  const T q = x / p;
  // With values {0, 30} and scale 1, x = 30, p = 10 and q = 3, so the interval is 0.5 * 10 = 5.
  if (q > T(4)) return p;
  if (q > T(1.5)) return T(0.5) * p;
  return T(0.2) * p;  // also a NaN q
}

template <class T>
T amplitude(std::span<const T> values) {
  if (values.empty()) return T(1);
  T maximum = values[0];
  for (const T value : values) {
    if (maximum < value) maximum = value;
  }
  // With a largest element of 0.05, log10 is -1.30 with ceiling -1, so the result is 10^-2 = 0.01.
  return std::pow(T(10), std::ceil(std::log10(std::fabs(maximum))) - T(1));
}

template <class T>
T amplitudeForUnit(std::span<const T> values, std::string& unit) {
  const PrefixRow& row = prefixFor(std::log10(amplitude(values)));
  unit = row.prefix;
  // Continuing {0.02, 0.05}: the amplitude 0.01 has decade -2, which falls to the -3 row, so unit
  // is m and the factor is 10^3 = 1000.
  return std::pow(T(10), static_cast<T>(-row.k));
}

OptimumUnit<double> valueForUnit(double x) {
  const PrefixRow& row = prefixFor(std::log10(x));
  return {std::pow(10.0, -row.k), std::string(row.prefix)};
}

}  // namespace

float getOptimimumMajorInterval(std::span<const float> values, float scale) { return majorInterval(values, scale); }
double getOptimimumMajorInterval(std::span<const double> values, double scale) { return majorInterval(values, scale); }

float scaleAmplitude(std::span<const float> values) { return amplitude(values); }
double scaleAmplitude(std::span<const double> values) { return amplitude(values); }

float scaleAmplitudeForOptimumUnit(std::span<const float> values, std::string& unit) {
  return amplitudeForUnit(values, unit);
}
double scaleAmplitudeForOptimumUnit(std::span<const double> values, std::string& unit) {
  return amplitudeForUnit(values, unit);
}

OptimumUnit<float> scaleValueForOptimumUnit(float x) {
  auto wide = valueForUnit(static_cast<double>(x));
  return {static_cast<float>(wide.factor), std::move(wide.unit)};
}
OptimumUnit<double> scaleValueForOptimumUnit(double x) { return valueForUnit(x); }

}  // namespace Support
