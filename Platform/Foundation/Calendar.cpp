#include "Platform/Foundation/Calendar.hpp"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "Platform/Foundation/ICUText.hpp"

namespace Foundation {
namespace {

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

}  // namespace

std::optional<Date> Calendar::date(const DateComponents& components) const {
  // ICU's fields are 32-bit; one short of the lowest, so that the month may step down to ICU's count from 0.
  const auto fits = [](std::int64_t value) {
    return value > std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
  };
  const std::array<std::pair<UCalendarDateFields, std::int64_t>, 6> fields{{
      {UCAL_YEAR, components.year.value_or(1)},
      {UCAL_MONTH, components.month.value_or(1)},
      {UCAL_DATE, components.day.value_or(1)},
      {UCAL_HOUR_OF_DAY, components.hour.value_or(0)},
      {UCAL_MINUTE, components.minute.value_or(0)},
      {UCAL_SECOND, components.second.value_or(0)},
  }};
  for (const auto& [field, value] : fields) {
    if (!fits(value)) return std::nullopt;
  }
  icu::Calendar* calendar = gregorianCalendarIn(timeZone());
  if (!calendar) return std::nullopt;
  calendar->clear();
  for (const auto& [field, value] : fields)
    calendar->set(field, static_cast<std::int32_t>(field == UCAL_MONTH ? value - 1 : value));  // ICU counts months from 0
  UErrorCode status = U_ZERO_ERROR;
  const UDate milliseconds = calendar->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  // ICU keeps milliseconds; the nanoseconds are added to the whole second the fields name.
  const auto nanoseconds = static_cast<double>(components.nanosecond.value_or(0));
  return Date(detail::fromUDate(milliseconds) + nanoseconds / 1'000'000'000.0);
}

}  // namespace Foundation
