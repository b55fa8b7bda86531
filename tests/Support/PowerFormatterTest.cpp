/*
 * Tests the power-of-ten formatter, the empty formatter, and formatters rebuilt from a keyed
 * archive. Text comes only from double values. Those from 1 up to 100 become a truncated whole
 * number; other values become a mantissa with a superscript exponent. Infinity yields no text at
 * all.
 */
#include "Support/PowerFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Support/EmptyFormatter.hpp"
#include "Support/TimeFormatter.hpp"
#include "Support/VoltFormatter.hpp"

namespace {

using Foundation::Any;
using Support::PowerFormatter;

TEST(PowerFormatterTest, WritesWholeNumbersAndPowersOfTen) {
  struct Case {
    double v;
    const char* expected;
  };
  // Values from 1 up to 100 are cut toward zero (42.9 gives 42, -7.5 gives -7); a positive
  // mantissa of 1 leaves only the power (100 gives 10²) but a negative one keeps it (-100 gives
  // -1∙10²), and a mantissa like 1.5 keeps one decimal.
  const Case cases[] = {
      {std::nan(""), "NaN"},
      {0.0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {42.9, "42"},
      {-7.5, "-7"},
      {99.9, "99"},
      {99.99, "99"},
      {100, "10²"},
      {0.1, "10⁻¹"},
      {1000, "10³"},
      {0.001, "10⁻³"},
      {1.005e6, "10⁶"},
      {-100, "-1∙10²"},
      {-1000, "-1∙10³"},
      {150, "1.5∙10²"},
      {250, "2.5∙10²"},
      {2.5e-3, "2.5∙10⁻³"},
      {123456, "1.2∙10⁵"},
      {2.04e5, "2∙10⁵"},
      {1.97e5, "2.0∙10⁵"},  // 1.97 is 0.97 above floor(1.97)
      {-1.97e5, "-2∙10⁵"},  // -1.97 is 0.03 above floor(-1.97) = -2
      {999, "10.0∙10²"},
      {0.999, "10.0∙10⁻¹"},
      {0.5, "5.0∙10⁻¹"},  // log10 and pow give 4.999..., just below a whole number
  };
  const PowerFormatter formatter;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.v);
    EXPECT_EQ(formatter.string(Any(test.v)), test.expected);
  }
}

TEST(PowerFormatterTest, OnlyDoublesHaveAText) {
  const PowerFormatter formatter;
  // A float, an int, or a string holding a number gets empty text from string(); only a double
  // counts there.
  EXPECT_EQ(formatter.string(Any(250.0f)), "");
  EXPECT_EQ(formatter.string(Any(250)), "");
  EXPECT_EQ(formatter.string(Any(std::string("250"))), "");
  EXPECT_EQ(formatter.string(Any()), "");
  // A number object arriving through the platform's entry bridges to a double.
  EXPECT_EQ(formatter.stringForObjectValue(Any(Foundation::NSNumber(250.0f))), "2.5∙10²");
  EXPECT_EQ(formatter.stringForObjectValue(Any(Foundation::NSNumber(std::int64_t{42}))), "42");
  EXPECT_EQ(formatter.stringForObjectValue(Any()), "");
}

TEST(PowerFormatterTest, InfinityHasNoPowerOfTen) {
  const PowerFormatter formatter;
  // Infinity of either sign gives nullopt, unlike the empty text for values that are not doubles.
  EXPECT_EQ(formatter.string(Any(HUGE_VAL)), std::nullopt);
  EXPECT_EQ(formatter.string(Any(-HUGE_VAL)), std::nullopt);
  // The largest power and the smallest subnormal double still format, the latter with mantissa
  // 4.9.
  EXPECT_EQ(formatter.string(Any(1e308)), "10³⁰⁸");
  EXPECT_EQ(formatter.string(Any(5e-324)), "4.9∙10⁻³²⁴");
}

TEST(EmptyFormatterTest, WritesNothingForEveryValue) {
  const Support::EmptyFormatter formatter;
  for (const Any& value : {Any(), Any(1.0), Any(2.5f), Any(std::string("x")), Any(Foundation::NSNumber(3.0))})
    EXPECT_EQ(formatter.stringForObjectValue(value), "");
}

TEST(PowerFormatterTest, FormattersMadeFromAnArchiveWorkAsNewOnes) {
  // The archive holds only an unrelated key, and one coder serves all four formatters in turn;
  // each must still come out working like a new one.
  Foundation::NSKeyedArchiver archiver;
  archiver.encodeDouble(1, "unused");
  Foundation::NSKeyedUnarchiver coder(archiver.encodedData());
  const auto power = PowerFormatter::initWithCoder(coder);
  const auto volt = Support::VoltFormatter::initWithCoder(coder);
  const auto time = Support::TimeFormatter::initWithCoder(coder);
  const auto empty = Support::EmptyFormatter::initWithCoder(coder);
  ASSERT_TRUE(power && volt && time && empty);
  EXPECT_EQ(power->string(Any(150.0)), "1.5∙10²");
  EXPECT_EQ(volt->string(Any(0.001f)), "1.00mV");
  EXPECT_EQ(time->string(Any(0.001f)), "1000µV");
  EXPECT_EQ(empty->string(Any(1.0)), "");
}

}  // namespace
