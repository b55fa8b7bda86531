/*
 * Parses a date literal with a new strict year-month-day-time formatter in UTC and the POSIX
 * locale, giving the default date when parsing fails.
 */
#include "CountdownWidget/DateLiteral.hpp"

#include "CountdownWidget/TimestampFormat.hpp"

namespace TESKWidgetExtension {

Foundation::Date dateFromStringLiteral(std::string_view literal) {
  const auto formatter = makeDateFormatter(TimestampFormat::yearMonthDayTime, std::nullopt, Foundation::Locale("en_US_POSIX"));
  return formatter->date(literal).value_or(Foundation::Date());
}

}  // namespace TESKWidgetExtension
