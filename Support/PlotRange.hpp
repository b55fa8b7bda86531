#pragma once
// Rules that prepare numeric data for a plot: a padded axis range, a major tick interval of 1, 2 or 5
// times a power of ten, a power-of-ten amplitude scale, and a decimal unit prefix (M, k, m, µ, n, p, f)
// with the factor that brings the data into it. Each rule has a single- and a double-precision form,
// computed in its own precision.
//
//   Support::getOptimumPlotRange(std::vector{0.0, 10.0});               // {-0.5, 10.5}
//   Support::getOptimimumMajorInterval(std::vector{0.0, 30.0}, 1.0);    // 5
//   std::string unit;
//   Support::scaleAmplitudeForOptimumUnit(std::vector{0.02, 0.05}, unit);  // 1000, unit == "m"
//   Support::scaleValueForOptimumUnit(250.0);                            // {0.001, "k"}
//
// The range and interval rules read the data's lower and upper end, the first two elements (any
// others are ignored); with fewer, the missing ends are taken as a zero span at the first element (or
// at 0). The amplitude rules read all elements; an empty list scales by 1 with no prefix.

#include <concepts>
#include <span>
#include <string>
#include <vector>

namespace Support {

// The first and last ends padded by a twentieth of the span; equal ends give [a * 0.9, a * 1.4].
template <std::floating_point T>
[[nodiscard]] std::vector<T> getOptimumPlotRange(std::span<const T> values) {
  const T a = values.empty() ? T(0) : values[0];
  const T b = values.size() < 2 ? a : values[1];
  if (a == b) return {a * (T(9) / T(10)), a * (T(14) / T(10))};
  const T d = (b - a) / T(20);
  return {a - d, b + d};
}
template <std::floating_point T>
[[nodiscard]] std::vector<T> getOptimumPlotRange(const std::vector<T>& values) {
  return getOptimumPlotRange(std::span<const T>(values));
}

// The major tick interval for the span (b - a) * scale: p, p/2 or p/5 for the power of ten p nearest
// below it in truncated logarithm. A zero span gives 0, a negative one NaN.
[[nodiscard]] float getOptimimumMajorInterval(std::span<const float> values, float scale);
[[nodiscard]] double getOptimimumMajorInterval(std::span<const double> values, double scale);

// 10^(ceil(log10 |m|) - 1) for the largest element m (a NaN never becomes the maximum; a leading one
// stays); a maximum of 0 gives 0.
[[nodiscard]] float scaleAmplitude(std::span<const float> values);
[[nodiscard]] double scaleAmplitude(std::span<const double> values);

// The factor to multiply the data by, with `unit` overwritten by its prefix ("" for none), chosen from
// the decade of scaleAmplitude: 101 gives "k" (0.101 k), 100 gives "", 0.05 gives "m".
[[nodiscard]] float scaleAmplitudeForOptimumUnit(std::span<const float> values, std::string& unit);
[[nodiscard]] double scaleAmplitudeForOptimumUnit(std::span<const double> values, std::string& unit);

template <std::floating_point T>
struct OptimumUnit {
  T factor;
  std::string unit;
  friend bool operator==(const OptimumUnit&, const OptimumUnit&) = default;
};

// The prefix for the decade of x itself (no magnitude taken): 250 gives (1e-3, "k"); zero and negative
// x give (1e15, "f"). The single-precision form works in double precision and rounds the factor.
[[nodiscard]] OptimumUnit<float> scaleValueForOptimumUnit(float x);
[[nodiscard]] OptimumUnit<double> scaleValueForOptimumUnit(double x);

}  // namespace Support
