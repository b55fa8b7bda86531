#pragma once
// Polarity: negative, positive or both. Stored as its raw value, one integer.

#include <array>
#include <cstdint>
#include <string_view>

#include "CustomUnits/RawValueEnumeration.hpp"

namespace CustomUnits {

struct PolarityCases {
  enum class Case : std::int64_t { negative = 0, positive = 1, dual = 2 };
  using enum Case;

  static constexpr std::string_view name = "Polarity";
  static constexpr std::array<std::string_view, 3> descriptions{"Negative Polarity", "Positive Polarity",
                                                                "Dual Polarity"};
  // Both orderings start with positive.
  static constexpr std::array<Case, 3> orderedCases{positive, negative, dual};
  static constexpr std::array<Case, 3> allCases{positive, negative, dual};
};

using Polarity = RawValueEnumeration<PolarityCases>;

}  // namespace CustomUnits
