/*
 * Tests that a locale name ICU cannot take reads as en_US_POSIX, whether it is built directly or
 * comes from LC_ALL as the current locale. In that case the date and duration formatters must
 * write exactly what the C locale gives. Each environment change is held by a ScopedEnvironment
 * for its scope.
 */
#include "Platform/Foundation/Time/Locale.hpp"

#include <gtest/gtest.h>

#include "Helpers/ScopedEnvironment.hpp"
#include "Platform/Foundation/Formatting/DateComponentsFormatter.hpp"
#include "Platform/Foundation/Formatting/DateFormatter.hpp"

namespace {

using Foundation::Locale;

// What the formatters that follow the current locale write, as the view of the widget uses them.
std::string writtenInTheCurrentLocale() {
  Foundation::DateFormatter dates;
  dates.setDateStyle(Foundation::DateFormatter::Style::medium);
  dates.setTimeStyle(Foundation::DateFormatter::Style::shortStyle);
  Foundation::DateComponentsFormatter remaining;
  remaining.setAllowedUnits(Foundation::CalendarUnit::day | Foundation::CalendarUnit::hour);
  remaining.setUnitsStyle(Foundation::DateComponentsFormatter::UnitsStyle::abbreviated);
  // 90061 seconds is one day, one hour, one minute and one second, and the allowed units cut it to
  // days and hours.
  return dates.string(Foundation::Date(750614760)) + " | " + remaining.string(90061).value_or("none");
}

TEST(LocaleTest, ANameThatICUCannotTakeReadsAsPOSIX) {
  // TZ is fixed to UTC so the formatted time does not depend on the machine's zone.
  const TestHelpers::ScopedEnvironment zone("TZ", "UTC");
  std::string posix;
  {
    const TestHelpers::ScopedEnvironment all("LC_ALL", "C");
    posix = writtenInTheCurrentLocale();
  }
  // ASSERT ends the test if the C-locale text differs, because every later comparison is made
  // against it.
  ASSERT_EQ(posix, "Oct 14, 2024 at 4:06\u202FPM | 1d 1h");
  for (const char* name : {"Luxembourgish_Luxembourg.1252", "abcdefghijkl", "Luxembourgish", "abcdefghijklmnop_DE.UTF-8@euro"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Locale(name).identifier(), "en_US_POSIX");
    const TestHelpers::ScopedEnvironment all("LC_ALL", name);
    const TestHelpers::ScopedEnvironment time("LC_TIME", "de_CH.UTF-8");  // LC_ALL, though unusable, still wins
    EXPECT_EQ(Locale::current().identifier(), "en_US_POSIX");
    EXPECT_EQ(writtenInTheCurrentLocale(), posix);
  }
  EXPECT_EQ(Locale("en_US@a=b;c").identifier(), "en_US_POSIX");  // a malformed keyword list
  // Eleven letters are taken, while the twelve of "abcdefghijkl" above are refused.
  EXPECT_EQ(Locale("abcdefghijk").identifier(), "abcdefghijk");  // eleven letters ICU still takes
}

}  // namespace
