/*
 * Tests NSNumber's exactly<T>(), which yields a value only when the number fits T, and
 * conditionalCast, which takes a T out of an Any. A plain value in an Any converts only to its own
 * type, while an NSNumber inside one converts across types. A formatter that adds nothing to
 * NSFormatter writes no text.
 */
#include "Platform/Foundation/Formatting/NSNumber.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Platform/Foundation/Formatting/Any.hpp"
#include "Platform/Foundation/Formatting/NSFormatter.hpp"

namespace {

using Foundation::Any;
using Foundation::conditionalCast;
using Foundation::NSNumber;

TEST(NSNumberTest, BridgesToTheNumberTypesThatHoldItsValue) {
  constexpr auto none = std::nullopt;
  // Each optional holds the value expected from exactly<T>() for that type, and none where the
  // number must be refused.
  struct Case {
    const char* label;
    NSNumber number;
    std::optional<float> asFloat;
    std::optional<double> asDouble;
    std::optional<std::int64_t> asInt;
  };
  // A double converts to float when it rounds to one (0.1 to 0.1f) but not beyond float's range
  // (1e300). Integers convert to float up to 2^24 but not at 2^24+1 (16777217), and to double up
  // to 2^53 but not at 2^53+1. UInt64's maximum fits no 64-bit signed integer, true counts as 1,
  // and infinity converts to both floating types but to no integer.
  const Case cases[] = {
      {"float", NSNumber(0.5f), 0.5f, 0.5, none},
      {"float with a fraction", NSNumber(0.1f), 0.1f, static_cast<double>(0.1f), none},
      {"double rounds to float", NSNumber(0.1), 0.1f, 0.1, none},
      {"double beyond float", NSNumber(1e300), none, 1e300, none},
      {"whole double", NSNumber(2.0), 2.0f, 2.0, 2},
      {"integer", NSNumber(std::int64_t{42}), 42.0f, 42.0, 42},
      {"integer beyond float", NSNumber(std::int64_t{16777217}), none, 16777217.0, 16777217},
      {"integer beyond double", NSNumber(std::int64_t{(1LL << 53) + 1}), none, none, (1LL << 53) + 1},
      {"largest integer", NSNumber(std::numeric_limits<std::int64_t>::max()), none, none,
       std::numeric_limits<std::int64_t>::max()},
      {"huge unsigned", NSNumber(std::numeric_limits<std::uint64_t>::max()), none, none, none},
      {"bool", NSNumber(true), 1.0f, 1.0, 1},
      {"infinity", NSNumber(HUGE_VAL), HUGE_VALF, HUGE_VAL, none},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    EXPECT_EQ(test.number.exactly<float>(), test.asFloat);
    EXPECT_EQ(test.number.exactly<double>(), test.asDouble);
    EXPECT_EQ(test.number.exactly<std::int64_t>(), test.asInt);
  }
  // NaN converts to float as a NaN; isnan checks it, because NaN never compares equal to itself.
  EXPECT_TRUE(std::isnan(*NSNumber(std::nan("")).exactly<float>()));
}

TEST(NSNumberTest, PlainValuesCastOnlyToTheirOwnType) {
  // A plain float or double in an Any converts only to its own type, and an int does not become a
  // double. Text and an empty Any give nullopt. An NSNumber inside the Any converts either way.
  EXPECT_EQ(conditionalCast<float>(Any(2.5f)), 2.5f);
  EXPECT_EQ(conditionalCast<double>(Any(2.5f)), std::nullopt);
  EXPECT_EQ(conditionalCast<float>(Any(2.5)), std::nullopt);
  EXPECT_EQ(conditionalCast<double>(Any(42)), std::nullopt);
  EXPECT_EQ(conditionalCast<double>(Any()), std::nullopt);
  EXPECT_EQ(conditionalCast<double>(Any(std::string("2.5"))), std::nullopt);
  EXPECT_EQ(conditionalCast<double>(Any(NSNumber(2.5f))), 2.5);
  EXPECT_EQ(conditionalCast<float>(Any(NSNumber(2.5))), 2.5f);
}

TEST(NSNumberTest, TheBaseFormatterHasNoText) {
  struct Plain : Foundation::NSFormatter {};
  // Plain overrides nothing, so this calls the base stringForObjectValue, which returns nullopt
  // even for a number.
  EXPECT_EQ(Plain().stringForObjectValue(Any(NSNumber(1.0))), std::nullopt);
}

}  // namespace
