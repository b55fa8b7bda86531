/*
 * Tests Date, which counts seconds from a reference date 978307200 seconds after 1970, and
 * ScopedClock, which replaces Date::now for its lifetime. Clocks nest, and each one restores the
 * clock it replaced.
 */
#include "Platform/Foundation/Time/Date.hpp"

#include <gtest/gtest.h>

namespace {

using Foundation::Date;

TEST(DateTest, CountsFromTheReferenceDate) {
  EXPECT_EQ(Date().timeIntervalSince1970(), 978307200.0);
  EXPECT_EQ(Date::fromTimeIntervalSince1970(978307200.5).timeIntervalSinceReferenceDate(), 0.5);
  EXPECT_EQ(Date(10).timeIntervalSince(Date(40)), -30.0);
  EXPECT_LT(Date(1), Date(1.5));
}

TEST(DateTest, ScopedClockReplacesNowAndRestoresIt) {
  const Date before = Date::now();
  EXPECT_GT(before.timeIntervalSince1970(), 1.7e9);  // the system clock, somewhere after 2023
  {
    const Foundation::ScopedClock outer(Date(100));
    EXPECT_EQ(Date::now(), Date(100));
    {
      const Foundation::ScopedClock inner(Date(200));
      // The static timeIntervalSinceNow adds five seconds to the innermost clock's 200.
      EXPECT_EQ(Date::timeIntervalSinceNow(5), Date(205));
    }
    // Back under the outer clock, now is 100, so Date(130) lies 30 seconds ahead.
    EXPECT_EQ(Date(130).timeIntervalSinceNow(), 30.0);
  }
  EXPECT_GE(Date::now(), before);
}

}  // namespace
