/*
 * Maps each TimestampFormat to its date-format pattern by array index. It also builds formatters
 * set to that pattern, to the given time zone (UTC when none is given) and to the given locale.
 */
#include "CountdownWidget/TimestampFormat.hpp"

#include <array>

namespace TESKWidgetExtension {
namespace {

// Indexed by the format's value.
constexpr auto patterns = std::to_array<std::string_view>({
    "y-DDD",
    "y-MM-dd",
    "y-DDD/HH:mm:ss",
    "y-MM-dd'T'HH:mm:ss",
    "y-DDD/HH:mm:ss'.'SSS",
    "y-MM-dd'T'HH:mm:ss'.'SSS",
});
// Makes the table and the enum the same length, so a new case without a pattern fails to compile.
// The order of the entries must still follow the enum's order by hand.
static_assert(patterns.size() == static_cast<std::size_t>(TimestampFormat::yearMonthDayTimeMilliseconds) + 1);

}  // namespace

// at() throws std::out_of_range for a value cast from outside the enum's cases.
std::string_view pattern(TimestampFormat format) { return patterns.at(static_cast<std::size_t>(format)); }

std::unique_ptr<Foundation::NSDateFormatter> makeDateFormatter(TimestampFormat format,
                                                               std::optional<Foundation::TimeZone> timeZone,
                                                               Foundation::Locale locale) {
  auto formatter = std::make_unique<Foundation::NSDateFormatter>();
  formatter->setDateFormat(std::string(pattern(format)));
  formatter->setTimeZone(timeZone ? *std::move(timeZone) : *Foundation::TimeZone::fromAbbreviation("UTC"));
  formatter->setLocale(std::move(locale));
  return formatter;
}

}  // namespace TESKWidgetExtension
