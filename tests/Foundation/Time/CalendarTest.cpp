/*
 * Tests Calendar::date, which turns DateComponents into a Date in the calendar's time zone. Cases
 * in Zurich and Halifax check summer and winter offsets. A sweep compares a calendar in "UTC" with
 * one in "Etc/UTC" over years around the Gregorian reform and fields outside their ranges. Other
 * cases check nanoseconds, the defaults for absent fields, and the refusal of values that do not
 * fit in 32 bits.
 */
#include "Platform/Foundation/Time/Calendar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using Foundation::Calendar;
using Foundation::DateComponents;

// Only these four fields are set; minute, second and nanosecond stay absent unless a test sets
// them.
DateComponents civil(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour = 0) {
  DateComponents components;
  components.year = year;
  components.month = month;
  components.day = day;
  components.hour = hour;
  return components;
}

// The result of fromIdentifier is dereferenced unchecked, so zone must be a name it accepts.
Calendar gregorianIn(const std::string& zone) {
  Calendar calendar(Calendar::Identifier::gregorian);
  calendar.setTimeZone(*Foundation::TimeZone::fromIdentifier(zone));
  return calendar;
}

// One calendar serves zones in turn: a date in one zone must not leak into the next.
TEST(CalendarTest, DatesFollowTheCalendarsZone) {
  struct Case {
    const char* zone;
    DateComponents components;
    double expectedSince1970;
  };
  // Each expected value is the UTC reading less the zone's offset. 14:00 at UTC+2 is 12:00 UTC,
  // two hours earlier, and Halifax in January is UTC-4, so four hours later.
  const Case cases[] = {
      {"UTC", civil(2021, 5, 3, 14), 1620050400.0},
      {"Europe/Zurich", civil(2021, 5, 3, 14), 1620050400.0 - 2 * 3600},  // summer time, UTC+2
      {"Europe/Zurich", civil(2021, 1, 3, 14), 1609682400.0 - 3600},
      {"America/Halifax", civil(2021, 1, 3, 14), 1609682400.0 + 4 * 3600},
      {"UTC", civil(2021, 1, 3, 14), 1609682400.0},
  };
  for (const auto& [zone, components, expected] : cases) {
    SCOPED_TRACE(zone);
    const auto date = gregorianIn(zone).date(components);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->timeIntervalSince1970(), expected);
  }
}

// Universal time is computed without ICU; it must agree with ICU's calendar in the same zone on every
// day, around the reform and with fields beyond their ranges.
TEST(CalendarTest, UniversalTimeAgreesWithICUsCalendar) {
  const Calendar universal = gregorianIn("UTC");
  const Calendar icu = gregorianIn("Etc/UTC");
  // Both zone names give the same offset, so any difference between the two results comes from how
  // each calendar computes the date.
  for (const std::int64_t year : {-401, -5, 0, 1, 4, 100, 1000, 1500, 1581, 1582, 1583, 1600, 1700, 1900, 2000, 2024})
    for (const std::int64_t month : {-13, -1, 0, 1, 2, 3, 10, 11, 12, 13, 25})
      for (const std::int64_t day : {-400, -1, 0, 1, 4, 5, 10, 14, 15, 28, 29, 30, 31, 60, 400}) {
        // In C++ a negative day gives a negative remainder, so day -1 gives hour -7, day 29 gives
        // 28, and day -400 gives 0. Hours below 0 and above 23 must carry into the day.
        auto components = civil(year, month, day, day % 5 * 7);
        // The minute runs from 143 for month -13 down to -275 for month 25, and the second equals
        // the year, so every field can carry.
        components.minute = -month * 11;
        components.second = year;
        components.nanosecond = 125'000'000;
        const auto expected = icu.date(components);
        ASSERT_TRUE(expected);
        EXPECT_EQ(universal.date(components), expected) << year << "-" << month << "-" << day;
      }
}

TEST(CalendarTest, NanosecondsAndAbsentFields) {
  auto components = civil(1970, 1, 1);
  components.second = 5;
  components.nanosecond = 250'000'000;
  EXPECT_EQ(gregorianIn("UTC").date(components)->timeIntervalSince1970(), 5.25);
  DateComponents onlyYear;
  onlyYear.year = 1970;
  EXPECT_EQ(gregorianIn("UTC").date(onlyYear)->timeIntervalSince1970(), 0.0) << "January 1, midnight";
}

TEST(CalendarTest, FieldsBeyondThirtyTwoBitsGiveNoDate) {
  // 2^31 is one past the largest int32, the smallest second that is refused.
  for (const std::int64_t second : {std::int64_t{1} << 31, std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(second);
    auto components = civil(2020, 1, 1);
    components.second = second;
    EXPECT_FALSE(gregorianIn("UTC").date(components));
  }
  EXPECT_FALSE(gregorianIn("UTC").date(civil(2020, std::numeric_limits<std::int64_t>::min(), 1)));
  auto largest = civil(2020, 1, 1);
  largest.second = std::numeric_limits<std::int32_t>::max();
  // Midnight on the first day of 2020 UTC is 1577836800 seconds after 1970, and the largest int32
  // second count is added to it exactly.
  EXPECT_EQ(gregorianIn("UTC").date(largest)->timeIntervalSince1970(), 1577836800.0 + 2147483647.0);
}

}  // namespace
