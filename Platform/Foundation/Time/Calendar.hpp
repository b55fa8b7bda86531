#pragma once
// Calendar: a system of days, months and years in a time zone, which turns date components into
// absolute dates.
//
//   Foundation::Calendar calendar(Foundation::Calendar::Identifier::gregorian);
//   calendar.setTimeZone(*Foundation::TimeZone::fromAbbreviation("UTC"));
//   const auto date = calendar.date(components);   // std::nullopt when the calendar has no such date
//
// The Gregorian calendar is the one the platform has: Julian up to 1582-10-04, Gregorian from the next
// day, 1582-10-15. It is lenient: a field beyond its range rolls over into the next larger one (month 13
// is January of the next year, day 0 the last day of the month before).

#include <optional>
#include <utility>

#include "Platform/Foundation/Time/Date.hpp"
#include "Platform/Foundation/Time/DateComponents.hpp"
#include "Platform/Foundation/Time/TimeZone.hpp"

namespace Foundation {

class Calendar {
 public:
  enum class Identifier { gregorian };

  // A calendar in the machine's time zone.
  explicit Calendar(Identifier identifier) noexcept : identifier_(identifier) {}

  [[nodiscard]] Identifier identifier() const noexcept { return identifier_; }
  [[nodiscard]] TimeZone timeZone() const { return timeZone_ ? *timeZone_ : TimeZone::current(); }
  void setTimeZone(TimeZone zone) { timeZone_ = std::move(zone); }

  // The date the components name in this calendar and time zone. Absent fields are the start of their
  // unit (an absent year is year 1). No date when a field, the nanosecond aside, lies beyond what a
  // 32-bit calendar field holds.
  [[nodiscard]] std::optional<Date> date(const DateComponents& components) const;

  friend bool operator==(const Calendar&, const Calendar&) = default;

 private:
  Identifier identifier_;
  std::optional<TimeZone> timeZone_;  // none: the machine's zone, looked up when needed
};

}  // namespace Foundation
