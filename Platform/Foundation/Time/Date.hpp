#pragma once
// Date: an absolute point in time, counted in seconds (with a fraction) since the reference date
// 2001-01-01 00:00:00 UTC, as the platform counts it. The current time comes from a clock that tests
// can replace.
//
//   auto in30s = Foundation::Date::now().addingTimeInterval(30);
//   Foundation::ScopedClock frozen(Foundation::Date(750614760));  // now() == 750614760 in this scope

#include <compare>
#include <functional>

namespace Foundation {

// Seconds between two dates; negative when the second lies in the past.
using TimeInterval = double;

class Date {
 public:
  // Seconds from 1970-01-01 00:00:00 UTC to the reference date.
  static constexpr TimeInterval timeIntervalBetween1970AndReferenceDate = 978307200.0;

  constexpr Date() noexcept = default;  // the reference date itself, not "now": use now()
  constexpr explicit Date(TimeInterval timeIntervalSinceReferenceDate) noexcept
      : seconds_(timeIntervalSinceReferenceDate) {}

  [[nodiscard]] static Date now();
  [[nodiscard]] static Date timeIntervalSinceNow(TimeInterval interval) { return now().addingTimeInterval(interval); }
  [[nodiscard]] static constexpr Date fromTimeIntervalSince1970(TimeInterval interval) noexcept {
    return Date(interval - timeIntervalBetween1970AndReferenceDate);
  }

  [[nodiscard]] constexpr TimeInterval timeIntervalSinceReferenceDate() const noexcept { return seconds_; }
  [[nodiscard]] constexpr TimeInterval timeIntervalSince1970() const noexcept {
    return seconds_ + timeIntervalBetween1970AndReferenceDate;
  }
  [[nodiscard]] constexpr TimeInterval timeIntervalSince(Date other) const noexcept { return seconds_ - other.seconds_; }
  [[nodiscard]] TimeInterval timeIntervalSinceNow() const { return timeIntervalSince(now()); }
  [[nodiscard]] constexpr Date addingTimeInterval(TimeInterval interval) const noexcept {
    return Date(seconds_ + interval);
  }

  friend constexpr bool operator==(Date, Date) noexcept = default;
  friend constexpr auto operator<=>(Date, Date) noexcept = default;

 private:
  TimeInterval seconds_ = 0;
};

// The source of Date::now(). The default reads the system clock.
using Clock = std::function<Date()>;

// Replaces the clock for the lifetime of this object (tests inject time instead of sleeping on it);
// the previous clock comes back when it ends. Scopes nest.
class ScopedClock {
 public:
  explicit ScopedClock(Clock clock);
  explicit ScopedClock(Date fixed) : ScopedClock(Clock([fixed] { return fixed; })) {}
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock previous_;
};

}  // namespace Foundation
