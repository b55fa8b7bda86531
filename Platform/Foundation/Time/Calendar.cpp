#include "Platform/Foundation/Time/Calendar.hpp"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "Platform/Foundation/Text/ICUText.hpp"
#include "Platform/Foundation/Time/CalendarDays.hpp"

namespace Foundation {
namespace {

using detail::daysToMonthStart;
using detail::floorDivide;

// Making an ICU calendar looks up its zone and locale data, which costs far more than a date: each
// thread keeps the calendar of the zone it last used.
icu::Calendar* gregorianCalendarIn(const TimeZone& zone) {
  struct Cached {
    std::string zone;
    std::unique_ptr<icu::GregorianCalendar> calendar;
  };
  thread_local Cached cached;
  if (cached.calendar && cached.zone == zone.identifier()) return cached.calendar.get();
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(
      icu::TimeZone::createTimeZone(detail::toICU(zone.identifier())), icu::Locale::getRoot(), status);
  if (U_FAILURE(status)) return nullptr;
  calendar->setLenient(true);
  cached = {zone.identifier(), std::move(calendar)};
  return cached.calendar.get();
}

// The first Gregorian day, 1582-10-15, in days from 1970-01-01.
constexpr std::int64_t gregorianCutoverDay = -141'427;
static_assert(daysToMonthStart(1582, 9, true) + 14 == gregorianCutoverDay);
static_assert(daysToMonthStart(1582, 9, false) + 4 == gregorianCutoverDay, "Julian 1582-10-05");

// Days from 1970-01-01 to the given day as the platform's Gregorian calendar reads it, leniently: the
// month rolls over into the year and the day into the months. Like ICU's calendar, a year from 1582 on
// is taken as Gregorian and one before as Julian, and a day that then lands on the wrong side of the
// reform is taken on the other calendar (so 1582-10-10, which never was, is the Julian day 1582-10-10).
std::int64_t daysSince1970(std::int64_t year, std::int64_t month, std::int64_t day) noexcept {
  const std::int64_t yearShift = floorDivide(month, 12);
  year += yearShift;
  month -= yearShift * 12;
  const bool gregorian = year >= 1582;
  std::int64_t days = daysToMonthStart(year, month, gregorian) + day - 1;
  if (gregorian != (days >= gregorianCutoverDay)) days = daysToMonthStart(year, month, !gregorian) + day - 1;
  return days;
}

// Zones whose offset is zero at every date, computed here without ICU: ICU's first calendar loads zone
// and locale data for about half a millisecond, many times what a small trace's whole import takes.
bool isUniversalTime(const TimeZone& zone) noexcept {
  return zone.identifier() == "UTC" || zone.identifier() == "GMT";
}

}  // namespace

std::optional<Date> Calendar::date(const DateComponents& components) const {
  // ICU's fields are 32-bit.
  const auto fits = [](std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
  };
  const std::int64_t year = components.year.value_or(1);
  const std::int64_t month = components.month.value_or(1);
  const std::int64_t day = components.day.value_or(1);
  const std::int64_t hour = components.hour.value_or(0);
  const std::int64_t minute = components.minute.value_or(0);
  const std::int64_t second = components.second.value_or(0);
  if (!fits(month)) return std::nullopt;  // before ICU's count from 0 steps below it
  const std::array<std::pair<UCalendarDateFields, std::int64_t>, 6> fields{{
      {UCAL_YEAR, year},
      {UCAL_MONTH, month - 1},  // ICU counts months from 0
      {UCAL_DATE, day},
      {UCAL_HOUR_OF_DAY, hour},
      {UCAL_MINUTE, minute},
      {UCAL_SECOND, second},
  }};
  for (const auto& [field, value] : fields) {
    if (!fits(value)) return std::nullopt;
  }
  const auto nanoseconds = static_cast<double>(components.nanosecond.value_or(0));
  const auto zone = timeZone();
  if (isUniversalTime(zone)) {
    const std::int64_t seconds = daysSince1970(year, month - 1, day) * 86'400 + hour * 3'600 + minute * 60 + second;
    return Date(static_cast<double>(seconds) - Date::timeIntervalBetween1970AndReferenceDate +
                nanoseconds / 1'000'000'000.0);
  }
  icu::Calendar* calendar = gregorianCalendarIn(zone);
  if (!calendar) return std::nullopt;
  calendar->clear();
  for (const auto& [field, value] : fields) calendar->set(field, static_cast<std::int32_t>(value));
  UErrorCode status = U_ZERO_ERROR;
  const UDate milliseconds = calendar->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  // ICU keeps milliseconds; the nanoseconds are added to the whole second the fields name.
  return Date(detail::fromUDate(milliseconds) + nanoseconds / 1'000'000'000.0);
}

}  // namespace Foundation
