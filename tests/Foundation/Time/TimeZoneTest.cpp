/*
 * Tests the TimeZone lookups by identifier, abbreviation and offset from GMT. It also checks that
 * TimeZone::current follows TZ and that Locale::current follows LC_ALL, LC_TIME and LANG in that
 * order of priority. Unknown or empty names give no zone rather than a default.
 */
#include "Platform/Foundation/Time/TimeZone.hpp"

#include <gtest/gtest.h>

#include "Helpers/ScopedEnvironment.hpp"
#include "Platform/Foundation/Time/Locale.hpp"

namespace {

using Foundation::TimeZone;

TEST(TimeZoneTest, NamesZonesByIdentifierAbbreviationAndOffset) {
  EXPECT_EQ(TimeZone::fromAbbreviation("UTC")->identifier(), "UTC");
  EXPECT_FALSE(TimeZone::fromAbbreviation("XYZ").has_value());
  // An offset zone is named "GMT" with a sign, two hour digits and two minute digits: 7200 seconds
  // is GMT+0200.
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(7200)->identifier(), "GMT+0200");
  // -5 hours and 30 minutes is -19800 seconds, written GMT-0530.
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(-5 * 3600 - 1800)->identifier(), "GMT-0530");
  // An offset of 19 hours is outside the accepted range, so no zone is made.
  EXPECT_FALSE(TimeZone::fromSecondsFromGMT(19 * 3600).has_value());
  EXPECT_TRUE(TimeZone::fromIdentifier("Europe/Zurich").has_value());
  EXPECT_FALSE(TimeZone::fromIdentifier("Mars/Olympus_Mons").has_value());
  EXPECT_FALSE(TimeZone::fromIdentifier("").has_value());
}

TEST(TimeZoneTest, CurrentFollowsTheEnvironment) {
  const TestHelpers::ScopedEnvironment zone("TZ", "America/Halifax");
  EXPECT_EQ(TimeZone::current().identifier(), "America/Halifax");
}

TEST(LocaleTest, CurrentFollowsTheEnvironment) {
  struct Case {
    std::optional<std::string> all, time, lang;
    std::string_view expected;
  };
  // LC_ALL wins over LC_TIME, which wins over LANG. Encoding and modifier suffixes are dropped.
  // "C.UTF-8", or none of the three set, gives en_US_POSIX.
  const Case cases[] = {
      {"fr_CA.UTF-8", "de_DE", "it_IT", "fr_CA"},
      {std::nullopt, "de_DE.UTF-8@euro", "it_IT", "de_DE"},
      {std::nullopt, std::nullopt, "it_IT.UTF-8", "it_IT"},
      {"C.UTF-8", std::nullopt, std::nullopt, "en_US_POSIX"},
      {std::nullopt, std::nullopt, std::nullopt, "en_US_POSIX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // A nullopt value stands for the variable being absent, which the last case needs to reach
    // en_US_POSIX.
    const TestHelpers::ScopedEnvironment all("LC_ALL", c.all);
    const TestHelpers::ScopedEnvironment time("LC_TIME", c.time);
    const TestHelpers::ScopedEnvironment lang("LANG", c.lang);
    EXPECT_EQ(Foundation::Locale::current().identifier(), c.expected);
  }
}

}  // namespace
