#pragma once
// NSRange: a run of positions (bytes, UTF-16 units, ...) given by its start and its length.
// NSNotFound in `location` marks a search that found nothing.

#include <cstdint>
#include <limits>

namespace Foundation {

using NSInteger = std::int64_t;
using NSUInteger = std::uint64_t;

inline constexpr NSInteger NSNotFound = std::numeric_limits<NSInteger>::max();

struct NSRange {
  NSUInteger location = 0;
  NSUInteger length = 0;

  [[nodiscard]] constexpr NSUInteger end() const noexcept { return location + length; }
  friend constexpr bool operator==(NSRange, NSRange) noexcept = default;
};

[[nodiscard]] constexpr NSRange NSMakeRange(NSUInteger location, NSUInteger length) noexcept {
  return {location, length};
}

}  // namespace Foundation
