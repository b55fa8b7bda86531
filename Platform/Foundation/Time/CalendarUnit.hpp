#pragma once
// CalendarUnit: a set of calendar units (days, hours, ...), combined with | as the platform's option set.
//
//   const auto units = Foundation::CalendarUnit::day | Foundation::CalendarUnit::hour;
//   units.contains(Foundation::CalendarUnit::hour);  // true

#include <cstdint>

namespace Foundation {

class CalendarUnit {
 public:
  static const CalendarUnit day;
  static const CalendarUnit hour;
  static const CalendarUnit minute;
  static const CalendarUnit second;

  constexpr CalendarUnit() noexcept = default;  // the empty set

  [[nodiscard]] constexpr bool contains(CalendarUnit other) const noexcept { return (bits_ & other.bits_) == other.bits_; }
  [[nodiscard]] constexpr bool isEmpty() const noexcept { return bits_ == 0; }

  friend constexpr CalendarUnit operator|(CalendarUnit left, CalendarUnit right) noexcept {
    return CalendarUnit(left.bits_ | right.bits_);
  }
  friend constexpr bool operator==(CalendarUnit, CalendarUnit) noexcept = default;

 private:
  constexpr explicit CalendarUnit(std::uint32_t bits) noexcept : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

// The platform's bit values.
inline constexpr CalendarUnit CalendarUnit::day{1U << 4};
inline constexpr CalendarUnit CalendarUnit::hour{1U << 5};
inline constexpr CalendarUnit CalendarUnit::minute{1U << 6};
inline constexpr CalendarUnit CalendarUnit::second{1U << 7};

}  // namespace Foundation
