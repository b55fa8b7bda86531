#pragma once
// IonType: the kind of an ion by its charge. Stored as its raw value, one integer.

#include <array>
#include <cstdint>
#include <string_view>

#include "CustomUnits/RawValueEnumeration.hpp"

namespace CustomUnits {

struct IonTypeCases {
  enum class Case : std::int64_t { cation = 0, anion = 1, undefined = 2 };
  using enum Case;

  static constexpr std::string_view name = "IonType";
  static constexpr std::array<std::string_view, 3> descriptions{"Cation", "Anion", "Undefined"};
  static constexpr std::array<Case, 3> orderedCases{cation, anion, undefined};
  // The iteration order, which is not the raw-value order.
  static constexpr std::array<Case, 3> allCases{anion, cation, undefined};
};

using IonType = RawValueEnumeration<IonTypeCases>;

}  // namespace CustomUnits
