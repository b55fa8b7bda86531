#pragma once
// TimestampFormat: the six timestamp layouts of the mission's documents, by day of year or by calendar
// date, with or without time and milliseconds, and makeDateFormatter, which makes a formatter for one.
//
//   auto formatter = TESKWidgetExtension::makeDateFormatter(TimestampFormat::yearDay, std::nullopt,
//                                                           Foundation::Locale("en_US_POSIX"));
//   formatter->string(date);  // "2025-036", in UTC since no time zone was given

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Platform/Foundation/Formatting/DateFormatter.hpp"

namespace TESKWidgetExtension {

enum class TimestampFormat : std::uint8_t {
  yearDay,
  yearMonthDay,
  yearDayTime,
  yearMonthDayTime,
  yearDayTimeMilliseconds,
  yearMonthDayTimeMilliseconds,
};

// The date-format pattern of the layout, e.g. "y-MM-dd'T'HH:mm:ss" for yearMonthDayTime.
[[nodiscard]] std::string_view pattern(TimestampFormat format);

// A new formatter for the layout in the time zone (UTC when none is given) and the locale. It parses
// strictly: a text must follow the pattern and name a real date and time.
[[nodiscard]] std::unique_ptr<Foundation::NSDateFormatter> makeDateFormatter(TimestampFormat format,
                                                                             std::optional<Foundation::TimeZone> timeZone,
                                                                             Foundation::Locale locale);

}  // namespace TESKWidgetExtension
