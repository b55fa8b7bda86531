/*
 * Checks the duration formatter under a fixed UTC zone and en_US locale, allowing days, hours and
 * minutes in abbreviated style. Units that come out zero are left out, any remainder below a
 * minute is dropped rather than rounded, and non-finite input or an empty unit set gives no text.
 */
#include "Platform/Foundation/Formatting/DateComponentsFormatter.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "Helpers/ScopedEnvironment.hpp"

namespace {

using Foundation::CalendarUnit;
using Foundation::DateComponentsFormatter;

class DateComponentsFormatterTest : public testing::Test {
 protected:
  DateComponentsFormatterTest() {
    formatter.setAllowedUnits(CalendarUnit::day | CalendarUnit::hour | CalendarUnit::minute);
    formatter.setUnitsStyle(DateComponentsFormatter::UnitsStyle::abbreviated);
  }
  // The environment members are declared before formatter, so TZ and LC_ALL are already set when
  // the formatter is constructed.
  TestHelpers::ScopedEnvironment zone{"TZ", "UTC"};
  TestHelpers::ScopedEnvironment locale{"LC_ALL", "en_US.UTF-8"};
  DateComponentsFormatter formatter;
};

TEST_F(DateComponentsFormatterTest, WritesNonZeroUnitsAndDropsTheRemainder) {
  struct Case {
    double seconds;
    std::string_view expected;
  };
  const Case cases[] = {
      {90061, "1d 1h 1m"}, {3600, "1h"},  {2 * 86400 + 23 * 3600, "2d 23h"}, {0, "0m"},
      {59, "0m"},          {119, "1m"},   {30.5, "0m"},                      {86400 + 60, "1d 1m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(formatter.string(c.seconds), c.expected);
  }
}

TEST_F(DateComponentsFormatterTest, FollowsTheLocaleAndStyle) {
  {
    // The locale is changed after the formatter was built and still takes effect, so the locale is
    // read when formatting; en_CA abbreviates minutes as "min".
    const TestHelpers::ScopedEnvironment canada("LC_ALL", "en_CA.UTF-8");
    EXPECT_EQ(formatter.string(90061), "1d 1h 1min");
  }
  formatter.setUnitsStyle(DateComponentsFormatter::UnitsStyle::full);
  EXPECT_EQ(formatter.string(90061), "1 day, 1 hour, 1 minute");
}

TEST_F(DateComponentsFormatterTest, GivesNoTextWithoutUnitsOrANumber) {
  EXPECT_FALSE(formatter.string(std::numeric_limits<double>::quiet_NaN()).has_value());
  EXPECT_FALSE(formatter.string(std::numeric_limits<double>::infinity()).has_value());
  // An empty unit set leaves nothing to show even for a finite value.
  formatter.setAllowedUnits(CalendarUnit());
  EXPECT_FALSE(formatter.string(60).has_value());
}

TEST_F(DateComponentsFormatterTest, SurvivesHugeIntervals) {
  // 1e300 seconds far exceeds any integer count of days, and -1e300 is negative.
  for (const double seconds : {1e12, 1e300, -1e300}) {
    SCOPED_TRACE(seconds);
    (void)formatter.string(seconds);  // any text or none, but no crash or hang
  }
}

}  // namespace
