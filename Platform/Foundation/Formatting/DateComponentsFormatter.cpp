/*
 * Counts a time interval in calendar units with ICU and writes them through icu::MeasureFormat.
 * string() sets an ICU calendar in the current locale and time zone to the reference date, then
 * walks unitRows largest first. For each allowed unit, fieldDifference returns the whole units up
 * to the end date and moves the calendar forward by them, so each smaller unit counts only what is
 * left.
 */
#include "Platform/Foundation/Formatting/DateComponentsFormatter.hpp"

#include <unicode/calendar.h>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Foundation/Text/ICUText.hpp"
#include "Platform/Foundation/Time/Locale.hpp"
#include "Platform/Foundation/Time/TimeZone.hpp"

namespace Foundation {
namespace {

struct UnitRow {
  CalendarUnit unit;
  UCalendarDateFields field;
  icu::MeasureUnit (*measureUnit)();
};

// Largest first: that is the order of the written text and of the calendar arithmetic.
const auto unitRows = std::to_array<UnitRow>({
    {CalendarUnit::day, UCAL_DATE, &icu::MeasureUnit::getDay},
    {CalendarUnit::hour, UCAL_HOUR_OF_DAY, &icu::MeasureUnit::getHour},
    {CalendarUnit::minute, UCAL_MINUTE, &icu::MeasureUnit::getMinute},
    {CalendarUnit::second, UCAL_SECOND, &icu::MeasureUnit::getSecond},
});

UMeasureFormatWidth width(DateComponentsFormatter::UnitsStyle style) {
  // Every style other than full maps to the narrow width.
  return style == DateComponentsFormatter::UnitsStyle::full ? UMEASFMT_WIDTH_WIDE : UMEASFMT_WIDTH_NARROW;
}

}  // namespace

std::optional<std::string> DateComponentsFormatter::string(TimeInterval interval) const {
  if (allowedUnits_.isEmpty() || !std::isfinite(interval)) {
    return std::nullopt;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(Locale::current().identifier().c_str());
  const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
      icu::TimeZone::createTimeZone(detail::toICU(TimeZone::current().identifier())), locale, status));
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  const Date start;  // the reference date
  calendar->setTime(detail::toUDate(start.timeIntervalSinceReferenceDate()), status);
  const UDate end = detail::toUDate(start.addingTimeInterval(interval).timeIntervalSinceReferenceDate());

  std::vector<icu::Measure> measures;
  const UnitRow* smallest = nullptr;
  for (const auto& row : unitRows) {
    if (!allowedUnits_.contains(row.unit)) {
      continue;
    }
    smallest = &row;
    // With days, hours and minutes allowed, 90061 s counts 1 day, then 1 hour of the 3661 s left,
    // then 1 minute of the remaining 61; the final second is dropped.
    const int32_t amount = calendar->fieldDifference(end, row.field, status);
    if (amount != 0) {
      measures.emplace_back(icu::Formattable(amount), row.measureUnit().clone(), status);
    }
  }
  if (measures.empty()) {
    // When every allowed unit counts zero, as 30 s with hours and minutes allowed, 0 is written in
    // the smallest allowed unit, here minutes.
    measures.emplace_back(icu::Formattable(0), smallest->measureUnit().clone(), status);
  }
  const icu::MeasureFormat format(locale, width(unitsStyle_), status);
  icu::UnicodeString text;
  icu::FieldPosition position;
  format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position, status);
  // ICU calls skip their work once status holds a failure, so this one check also covers the
  // calendar and measure steps above.
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  return detail::fromICU(text);
}

}  // namespace Foundation
