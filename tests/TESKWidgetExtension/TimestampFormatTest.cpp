/*
 * Tests makeDateFormatter, which builds a formatter for one of the TimestampFormat layouts from an
 * optional fixed time zone and a locale. It also tests the date literal helpers, which read
 * ISO-style text as UTC. TZ and LC_ALL are set to unusual values to show that results depend only
 * on the arguments. Formatting is checked for each layout, and parsing back is checked wherever
 * the layout carries the time.
 */
#include "CountdownWidget/TimestampFormat.hpp"

#include <gtest/gtest.h>

#include "CountdownWidget/DateLiteral.hpp"
#include "Helpers/ScopedEnvironment.hpp"

namespace {

using Foundation::Date;
using Foundation::Locale;
using Foundation::TimeZone;
using TESKWidgetExtension::TimestampFormat;

// Builds a UTC date from calendar fields by the days-from-civil rule, which counts March as the
// first month so that a leap day falls at a year's end. Trace: 1970-01-01 gives y 1969, era 4,
// yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4*146097 + 135080 - 719468 = 0 days.
Date utc(int year, int month, int day, int hour, int minute, double second) {
  // Days from 2001-01-01 by the civil-from-days rule, enough for the dates below.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long days = era * 146097L + dayOfEra - 719468L;  // since 1970-01-01
  return Date::fromTimeIntervalSince1970(static_cast<double>(days) * 86400 + hour * 3600 + minute * 60 + second);
}

TEST(TimestampFormatTest, FormatsEachLayout) {
  struct Case {
    TimestampFormat format;
    std::optional<int> offsetSeconds;
    Date date;
    std::string_view expected;
  };
  // The 7200-second offset turns 23:30 UTC on the last day of 2024 into 01:30 on day 001 of 2025.
  // With no offset, the same instant stays 2024-12-31 despite the far-ahead TZ, so a missing zone
  // means UTC.
  const Case cases[] = {
      {TimestampFormat::yearDay, std::nullopt, utc(2025, 2, 5, 0, 0, 0), "2025-036"},
      {TimestampFormat::yearMonthDayTimeMilliseconds, 0, utc(2025, 1, 2, 14, 0, 0.25), "2025-01-02T14:00:00.250"},
      {TimestampFormat::yearDayTime, 7200, utc(2024, 12, 31, 23, 30, 0), "2025-001/01:30:00"},
      {TimestampFormat::yearMonthDay, std::nullopt, utc(2024, 12, 31, 23, 30, 0), "2024-12-31"},
      {TimestampFormat::yearMonthDayTime, std::nullopt, Date(750614760), "2024-10-14T16:06:00"},
      {TimestampFormat::yearDayTimeMilliseconds, std::nullopt, utc(2024, 3, 1, 8, 30, 0.5), "2024-061/08:30:00.500"},
  };
  // The machine's own zone and locale must not matter.
  const TestHelpers::ScopedEnvironment zone("TZ", "Pacific/Kiritimati");
  const TestHelpers::ScopedEnvironment locale("LC_ALL", "ar_EG.UTF-8");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Without an offset no zone is passed to the formatter.
    const auto timeZone = c.offsetSeconds ? TimeZone::fromSecondsFromGMT(*c.offsetSeconds) : std::nullopt;
    const auto formatter = TESKWidgetExtension::makeDateFormatter(c.format, timeZone, Locale("en_US_POSIX"));
    EXPECT_EQ(formatter->string(c.date), c.expected);
    // Date-only layouts drop the time of day, so parsing them back could not give the original
    // instant.
    if (c.format != TimestampFormat::yearDay && c.format != TimestampFormat::yearMonthDay) {
      EXPECT_EQ(formatter->date(c.expected), c.date);  // the time is in the text too
    }
  }
}

TEST(TimestampFormatTest, ParsesStrictly) {
  const auto formatter =
      TESKWidgetExtension::makeDateFormatter(TimestampFormat::yearMonthDayTime, std::nullopt, Locale("en_US_POSIX"));
  // The bad inputs are month 13, February 30, hour 24, a space instead of T, second 60, and
  // another layout. Each is refused rather than rolled over.
  for (const char* bad : {"2024-13-14T16:06:00", "2024-02-30T16:06:00", "2024-10-14T24:06:00", "2024-10-14 16:06:00",
                          "2024-10-14T16:06:60", "14/10/2024"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(formatter->date(bad).has_value());
  }
}

TEST(DateLiteralTest, ReadsLiteralsInUTCWhateverTheLocale) {
  const TestHelpers::ScopedEnvironment zone("TZ", "America/St_Johns");
  const TestHelpers::ScopedEnvironment locale("LC_ALL", "th_TH.UTF-8");
  EXPECT_EQ(TESKWidgetExtension::dateFromStringLiteral("2024-10-14T16:06:00"), Date(750614760));
  EXPECT_EQ(TESKWidgetExtension::dateFromStringLiteral("2024-03-01T08:30:00"), utc(2024, 3, 1, 8, 30, 0));
  EXPECT_EQ(TESKWidgetExtension::dateFromUnicodeScalarLiteral("2024-10-14T16:06:00"), Date(750614760));
  EXPECT_EQ(TESKWidgetExtension::dateFromExtendedGraphemeClusterLiteral("2024-10-14T16:06:00"), Date(750614760));
  // An impossible day gives the default Date instead of an error.
  EXPECT_EQ(TESKWidgetExtension::dateFromStringLiteral("2024-10-32T16:06:00"), Date());
}

}  // namespace
