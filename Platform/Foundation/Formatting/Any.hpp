#pragma once
// Any: an untyped value, or none (an empty std::any stands for nil), and conditionalCast, the
// platform's `as? T`. A value of type T casts to T and to nothing else: a float is not a double. A
// platform number object (NSNumber) casts to every number type its bridging allows, which is how
// numbers reach a formatter through stringForObjectValue:.
//
//   Foundation::conditionalCast<float>(Foundation::Any(2.5f));                      // 2.5f
//   Foundation::conditionalCast<double>(Foundation::Any(2.5f));                     // nullopt
//   Foundation::conditionalCast<double>(Foundation::Any(Foundation::NSNumber(2.5f)));  // 2.5

#include <any>
#include <optional>

#include "Platform/Foundation/Formatting/NSNumber.hpp"

namespace Foundation {

using Any = std::any;

template <class T>
[[nodiscard]] std::optional<T> conditionalCast(const Any& value) {
  if (const T* exact = std::any_cast<T>(&value)) return *exact;
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>) {
    if (const auto* number = std::any_cast<NSNumber>(&value)) return number->exactly<T>();
  }
  return std::nullopt;
}

}  // namespace Foundation
