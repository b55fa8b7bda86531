#include "Platform/Foundation/Formatting/DateFormatter.hpp"

#include <gtest/gtest.h>

#include "Helpers/ScopedEnvironment.hpp"

namespace {

using Foundation::Date;
using Foundation::DateFormatter;
using Foundation::Locale;
using Foundation::TimeZone;

constexpr Date launch(750614760);  // 2024-10-14 16:06:00 UTC

// Each call builds a new formatter fixed to UTC, so only the styles and the locale change the
// output.
std::string styled(DateFormatter::Style date, DateFormatter::Style time, std::string_view locale) {
  DateFormatter formatter;
  formatter.setDateStyle(date);
  formatter.setTimeStyle(time);
  formatter.setLocale(Locale(locale));
  formatter.setTimeZone(*TimeZone::fromAbbreviation("UTC"));
  return formatter.string(launch);
}

TEST(DateFormatterTest, StylesJoinMediumDatesWithAt) {
  using Style = DateFormatter::Style;
  struct Case {
    Style date;
    Style time;
    std::string_view locale;
    std::string_view expected;
  };
  const Case cases[] = {
      {Style::medium, Style::shortStyle, "en_US", "Oct 14, 2024 at 4:06\u202FPM"},
      {Style::shortStyle, Style::shortStyle, "en_US", "10/14/24, 4:06\u202FPM"},
      {Style::medium, Style::none, "en_US", "Oct 14, 2024"},
      {Style::none, Style::shortStyle, "en_US", "4:06\u202FPM"},
      {Style::medium, Style::shortStyle, "de_DE", "14.10.2024 um 16:06"},
      {Style::none, Style::none, "en_US", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::string(c.expected));
    EXPECT_EQ(styled(c.date, c.time, c.locale), c.expected);
  }
}

TEST(DateFormatterTest, PatternFollowsTheTimeZone) {
  DateFormatter formatter;
  formatter.setLocale(Locale("en_US_POSIX"));
  formatter.setDateFormat("y-MM-dd'T'HH:mm:ss");
  // At five hours west of GMT, 16:06 UTC becomes 11:06 the same day; Tokyo, nine hours east, gives
  // 01:06 on the 15th.
  formatter.setTimeZone(*TimeZone::fromSecondsFromGMT(-3600 * 5));
  EXPECT_EQ(formatter.string(launch), "2024-10-14T11:06:00");
  formatter.setTimeZone(*TimeZone::fromIdentifier("Asia/Tokyo"));
  EXPECT_EQ(formatter.string(launch), "2024-10-15T01:06:00");
}

TEST(DateFormatterTest, ParsesStrictlyUnlessLenient) {
  DateFormatter formatter;
  formatter.setLocale(Locale("en_US_POSIX"));
  formatter.setTimeZone(*TimeZone::fromAbbreviation("UTC"));
  formatter.setDateFormat("y-MM-dd'T'HH:mm:ss");
  EXPECT_EQ(formatter.date("2024-10-14T16:06:00"), launch);
  // These are rejected: month 13, February 30, hour 24, a missing time part, a trailing Z, empty
  // text and free text.
  for (const char* bad : {"2024-13-01T00:00:00", "2024-02-30T00:00:00", "2024-10-14T24:00:00", "2024-10-14",
                          "2024-10-14T16:06:00Z", "", "next tuesday"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(formatter.date(bad).has_value());
  }
  formatter.setLenient(true);
  // Lenient parsing rolls extra days forward: September has 30 days, so September 44 is October
  // 14.
  EXPECT_EQ(formatter.date("2024-09-44T16:06:00"), launch);
}

TEST(DateFormatterTest, DefaultsToTheCurrentLocaleAndZone) {
  const TestHelpers::ScopedEnvironment locale("LC_ALL", "de_CH.UTF-8");
  const TestHelpers::ScopedEnvironment zone("TZ", "Pacific/Kiritimati");
  const DateFormatter formatter;
  // The codeset suffix of "de_CH.UTF-8" is dropped from the identifier.
  EXPECT_EQ(formatter.locale().identifier(), "de_CH");
  EXPECT_EQ(formatter.timeZone().identifier(), "Pacific/Kiritimati");
}

}  // namespace
