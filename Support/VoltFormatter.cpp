/*
 * Formats a single-precision voltage by walking a ladder of bands from the largest threshold down
 * and printing the first band the value reaches. Values below every band fall through to a
 * microvolt row. TimeFormatter runs the same walk over a shorter slice of this ladder.
 */
#include "Support/VoltFormatter.hpp"

#include <array>
#include <cmath>

#include "Platform/Foundation/Formatting/StringFormat.hpp"

namespace Support {
namespace {

// The thresholds are the single-precision numbers nearest the decimals (0.1f is 0.100000001490116...).
constexpr std::array<detail::VoltBand, 4> voltLadder{{
    {1.0f, "%.1fV", 1.0f},
    {0.1f, "%.0fmV", 1000.0f},
    {0.01f, "%.1fmV", 1000.0f},
    {0.001f, "%.2fmV", 1000.0f},
}};

}  // namespace

std::span<const detail::VoltBand> detail::voltBands() { return voltLadder; }

std::string detail::voltText(float v, std::span<const VoltBand> bands) {
  for (const auto& band : bands) {
    // The first match wins, so bands must fall in threshold. 0.0015f passes 1.0f, 0.1f and 0.01f
    // and meets 0.001f, giving 1.5 under "%.2fmV", which prints "1.50mV".
    if (v >= band.threshold) {
      const float scaled = v * band.factor;
      return *Foundation::stringWithFormat(band.format, {static_cast<double>(scaled)});
    }
  }
  // Reached by values below the last threshold, negatives and NaN, because every comparison with
  // NaN is false. 0.0005f becomes about 500 and prints "500µV".
  const float microvolts = v * 1000000.0f;
  return *Foundation::stringWithFormat("%.0fµV", {static_cast<double>(microvolts)});
}

std::optional<std::string> VoltFormatter::string(const Foundation::Any& value) const {
  const auto v = Foundation::conditionalCast<float>(value);
  // Zero and NaN are cut here so that they give the empty text rather than "0µV" or "nanµV".
  if (!v || *v == 0 || std::isnan(*v)) return std::string();
  return detail::voltText(*v, voltLadder);
}

}  // namespace Support
