#include "Platform/Foundation/Formatting/NSNumberFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Foundation::Locale;
using Foundation::NSNumber;
using Foundation::NSNumberFormatter;

// One row of a formatting table: a double and the exact text expected for it.
struct Written {
  double value;
  const char* text;
};

std::string written(const NSNumberFormatter& formatter, double value) {
  return formatter.string(NSNumber(value)).value_or("<none>");
}

void expectWritten(const NSNumberFormatter& formatter, const std::vector<Written>& cases) {
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(written(formatter, value), text);
  }
}

// Returns the formatter it was given, by reference, so that calls such as inLocale(f,
// "en_US").setMaximumFractionDigits(1) configure that same object.
NSNumberFormatter& inLocale(NSNumberFormatter& formatter, const char* identifier) {
  formatter.setLocale(Locale(identifier));
  return formatter;
}

// With significant digits off, both significant-digit limits read -1. The fraction limits are 0
// and 0, so a new formatter writes whole numbers.
TEST(NSNumberFormatterTest, NewFormatterHasThePlatformDefaults) {
  const NSNumberFormatter formatter;
  EXPECT_EQ(formatter.numberStyle(), NSNumberFormatter::Style::none);
  EXPECT_FALSE(formatter.usesGroupingSeparator());
  EXPECT_EQ(formatter.minimumIntegerDigits(), 1);
  EXPECT_EQ(formatter.maximumIntegerDigits(), 42);
  EXPECT_EQ(formatter.minimumFractionDigits(), 0);
  EXPECT_EQ(formatter.maximumFractionDigits(), 0);
  EXPECT_FALSE(formatter.usesSignificantDigits());
  EXPECT_EQ(formatter.minimumSignificantDigits(), -1);
  EXPECT_EQ(formatter.maximumSignificantDigits(), -1);
  EXPECT_EQ(formatter.roundingMode(), NSNumberFormatter::RoundingMode::halfEven);
  EXPECT_EQ(formatter.locale(), Locale::current());
}

TEST(NSNumberFormatterTest, NoStyleRoundsToIntegersHalfToEvenWithoutGrouping) {
  NSNumberFormatter formatter;
  // With fraction digits 0 and 0, ties go to the even integer: 2.5 gives 2 and 3.5 gives 4. A
  // negative value that rounds to zero keeps its sign ("-0"), as does -0.0. 1e20 is written out in
  // full, its 21 digits well under the 42-digit maximum, and NaN and the infinities have their own
  // texts.
  expectWritten(inLocale(formatter, "en_US"), {{2.5, "2"},
                                               {3.5, "4"},
                                               {0.4, "0"},
                                               {-0.4, "-0"},
                                               {-0.0, "-0"},
                                               {1234567.0, "1234567"},
                                               {1e20, "100000000000000000000"},
                                               {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                               {std::numeric_limits<double>::infinity(), "∞"},
                                               {-std::numeric_limits<double>::infinity(), "-∞"}});
}

// With two significant digits, large numbers are filled with zeros instead of using an exponent
// (12345 gives 12000), and small ones get leading zeros (0.000123456 gives 0.00012). 1.25 is exact
// in binary, so it is a true tie and goes to even: 1.2.
TEST(NSNumberFormatterTest, SignificantDigitsRoundHalfToEvenWithoutExponent) {
  NSNumberFormatter two;
  inLocale(two, "en_CA").setUsesSignificantDigits(true);
  two.setMaximumSignificantDigits(2);
  expectWritten(two, {{12345, "12000"}, {0.000123456, "0.00012"}, {1.25, "1.2"}, {1.35, "1.4"}, {-0.4, "-0.4"}});

  NSNumberFormatter one;
  inLocale(one, "en_CA").setUsesSignificantDigits(true);
  one.setMaximumSignificantDigits(1);
  // With one digit, 150 and 250 are both ties and both go to the even 2, giving "200". 1e-30 is
  // written with all 29 leading zeros after the point.
  expectWritten(one, {{150, "200"}, {250, "200"}, {0.25, "0.2"}, {1e-30, "0.000000000000000000000000000001"}});
}

TEST(NSNumberFormatterTest, SignificantDigitsTakeThePlaceOfFractionDigits) {
  // Each entry configures the formatter in a different order. Fraction limits would otherwise give
  // "1" or three decimals, but with significant digits on, every order still gives two significant
  // digits.
  const std::vector<std::pair<const char*, std::function<void(NSNumberFormatter&)>>> orders = {
      {"fraction limit after", [](NSNumberFormatter& f) {
         f.setUsesSignificantDigits(true);
         f.setMaximumSignificantDigits(2);
         f.setMaximumFractionDigits(0);
       }},
      {"fraction limit before", [](NSNumberFormatter& f) {
         f.setMaximumFractionDigits(0);
         f.setUsesSignificantDigits(true);
         f.setMaximumSignificantDigits(2);
       }},
      {"fixed three fraction digits", [](NSNumberFormatter& f) {
         f.setUsesSignificantDigits(true);
         f.setMaximumSignificantDigits(2);
         f.setMinimumFractionDigits(3);
         f.setMaximumFractionDigits(3);
       }},
  };
  for (const auto& [name, configure] : orders) {
    SCOPED_TRACE(name);
    NSNumberFormatter formatter;
    // The locale is set before configure runs, so only the digit settings differ between entries.
    configure(inLocale(formatter, "en_US"));
    EXPECT_EQ(written(formatter, 1.2345), "1.2");
  }
}

TEST(NSNumberFormatterTest, FixedFractionDigitsWithoutSignificantDigits) {
  NSNumberFormatter formatter;
  // Significant digits off, and fraction digits fixed at two, both ways.
  inLocale(formatter, "en_US").setUsesSignificantDigits(false);
  formatter.setMinimumIntegerDigits(1);
  formatter.setMinimumFractionDigits(2);
  formatter.setMaximumFractionDigits(2);
  // 0.125 is an exact tie and goes to even (0.12). 0.135 gives 0.14, and 0 is padded to "0.00".
  // The 1234567.891 row shows that this style adds no grouping.
  expectWritten(formatter, {{1.5, "1.50"}, {0.125, "0.12"}, {0.135, "0.14"}, {1234567.891, "1234567.89"}, {0, "0.00"}});

  // Changing only the locale swaps the decimal separator, and the digit settings stay as they
  // were.
  formatter.setLocale(Locale("de_DE"));
  EXPECT_EQ(written(formatter, 1.5), "1,50");
}

// Choosing the decimal style turns grouping on and sets the maximum fraction digits to 3,
// overriding the 1 set just before. The minimum stays 0, so 2.0 is written "2".
TEST(NSNumberFormatterTest, DecimalStyleGroupsAndKeepsThreeFractionDigits) {
  NSNumberFormatter formatter;
  formatter.setMaximumFractionDigits(1);
  formatter.setNumberStyle(NSNumberFormatter::Style::decimal);
  EXPECT_TRUE(formatter.usesGroupingSeparator());
  EXPECT_EQ(formatter.maximumFractionDigits(), 3);
  expectWritten(inLocale(formatter, "en_US"), {{1234567.891, "1,234,567.891"}, {0.5, "0.5"}, {2.0, "2"}});
  // Grouping can then be turned off on its own, and the three fraction digits remain.
  formatter.setUsesGroupingSeparator(false);
  EXPECT_EQ(written(formatter, 1234567.891), "1234567.891");
}

TEST(NSNumberFormatterTest, RoundingModes) {
  using Mode = NSNumberFormatter::RoundingMode;
  struct Case {
    Mode mode;
    double value;
    const char* text;
  };
  // Each mode with one fraction digit. Ceiling goes toward +∞ (-1.25 to -1.2), floor toward -∞,
  // down toward zero and up away from it. The three half modes differ only on ties. 1.35 counts as
  // a tie here, so halfDown gives 1.3, even though the double nearest 1.35 lies just above it:
  // ties are judged on the decimal as written.
  const Case cases[] = {
      {Mode::ceiling, -1.25, "-1.2"}, {Mode::floor, -1.21, "-1.3"}, {Mode::down, -1.29, "-1.2"},
      {Mode::up, 1.21, "1.3"},        {Mode::halfEven, 1.25, "1.2"}, {Mode::halfDown, 1.35, "1.3"},
      {Mode::halfUp, 1.25, "1.3"},
  };
  for (const auto& [mode, value, text] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    NSNumberFormatter formatter;
    inLocale(formatter, "en_US").setMaximumFractionDigits(1);
    formatter.setRoundingMode(mode);
    // The getter returns the mode that was set, alongside the written text.
    EXPECT_EQ(formatter.roundingMode(), mode);
    EXPECT_EQ(written(formatter, value), text);
  }
}

// Setting one bound of a pair moves the other bound when needed, so minimum never exceeds maximum.
// A minimum of 3 lifts the maximum fraction digits from 0 to 3, and a maximum of 1 then pulls the
// minimum down to 1. The same holds for integer digits: 50 lifts the maximum past its default of
// 42.
TEST(NSNumberFormatterTest, LimitsFollowTheOneSetLast) {
  NSNumberFormatter formatter;
  formatter.setMinimumFractionDigits(3);
  EXPECT_EQ(formatter.maximumFractionDigits(), 3);
  formatter.setMaximumFractionDigits(1);
  EXPECT_EQ(formatter.minimumFractionDigits(), 1);

  formatter.setMinimumIntegerDigits(50);
  EXPECT_EQ(formatter.maximumIntegerDigits(), 50);
  formatter.setMaximumIntegerDigits(2);
  EXPECT_EQ(formatter.minimumIntegerDigits(), 2);

  // Turning significant digits on with no limits set gives 1 and 6. An explicit maximum of 2
  // survives turning them on again, a minimum of 4 lifts the maximum to 4, and turning them off
  // resets both to -1.
  formatter.setUsesSignificantDigits(true);
  EXPECT_EQ(formatter.minimumSignificantDigits(), 1);
  EXPECT_EQ(formatter.maximumSignificantDigits(), 6);
  formatter.setMaximumSignificantDigits(2);
  formatter.setUsesSignificantDigits(true);
  EXPECT_EQ(formatter.maximumSignificantDigits(), 2);
  formatter.setMinimumSignificantDigits(4);
  EXPECT_EQ(formatter.maximumSignificantDigits(), 4);
  formatter.setUsesSignificantDigits(false);
  EXPECT_EQ(formatter.minimumSignificantDigits(), -1);
  EXPECT_EQ(formatter.maximumSignificantDigits(), -1);
}

TEST(NSNumberFormatterTest, MaximumSignificantDigitsAloneTurnsThemOn) {
  NSNumberFormatter formatter;
  // Setting only the maximum significant digits turns significant digits on: 1.23456 gives "1.23"
  // with 3.
  inLocale(formatter, "en_US").setMaximumSignificantDigits(3);
  EXPECT_TRUE(formatter.usesSignificantDigits());
  EXPECT_EQ(written(formatter, 1.23456), "1.23");
  formatter.setMaximumSignificantDigits(0);  // the platform writes one digit rather than none
  EXPECT_EQ(written(formatter, 1.23456), "1");
}

TEST(NSNumberFormatterTest, StringForWritesNumberObjectsAndPlainNumbersOnly) {
  NSNumberFormatter formatter;
  inLocale(formatter, "en_US").setMaximumFractionDigits(2);
  // string(Any) takes an NSNumber and the plain float, double and integer types, each written with
  // the same fraction limit.
  EXPECT_EQ(formatter.string(Foundation::Any(NSNumber(1.5))), "1.5");
  EXPECT_EQ(formatter.string(Foundation::Any(2.25)), "2.25");
  EXPECT_EQ(formatter.string(Foundation::Any(0.5f)), "0.5");
  EXPECT_EQ(formatter.string(Foundation::Any(7)), "7");
  // 9007199254740993 is 2^53+1, which has no double. The exact text shows that 64-bit integers are
  // not formatted by way of a double.
  EXPECT_EQ(formatter.string(Foundation::Any(std::int64_t{9007199254740993})), "9007199254740993");
  // Text, even text that looks like a number, and an empty Any are not numbers and give nullopt.
  EXPECT_EQ(formatter.string(Foundation::Any(std::string("1.5"))), std::nullopt);
  EXPECT_EQ(formatter.string(Foundation::Any()), std::nullopt);
  // stringForObjectValue gives the same text as string for the same object.
  EXPECT_EQ(formatter.stringForObjectValue(Foundation::Any(NSNumber(3.0))), "3");
}

TEST(NSNumberFormatterTest, NumberReadsOnlyAWholeNumberText) {
  NSNumberFormatter formatter;
  // number() accepts only text that is a number from first character to last. Whole values come
  // back as 64-bit integers ("1e3" as 1000, and 2^53+1 exactly) and others as doubles. Surrounding
  // spaces, trailing letters, grouping separators and a leading plus sign are all refused.
  inLocale(formatter, "en_CA");
  EXPECT_EQ(formatter.number("12"), NSNumber(std::int64_t{12}));
  EXPECT_EQ(formatter.number("-3"), NSNumber(std::int64_t{-3}));
  EXPECT_EQ(formatter.number("1.5"), NSNumber(1.5));
  EXPECT_EQ(formatter.number("1e3"), NSNumber(std::int64_t{1000}));
  EXPECT_EQ(formatter.number("9007199254740993"), NSNumber(std::int64_t{9007199254740993}));
  for (const char* refused : {"", " 12", "12 ", "12abc", "abc", "1,234.5", "+5"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(formatter.number(refused), std::nullopt);
  }
  // NaN never compares equal, so it is checked with isnan instead of by equality.
  const auto nan = formatter.number("NaN");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(nan->doubleValue()));
}

TEST(NSNumberFormatterTest, NumberFollowsTheLocale) {
  NSNumberFormatter formatter;
  // In de_DE the comma is the decimal separator, so "1,5" reads as 1.5 and "1.5" is refused.
  inLocale(formatter, "de_DE");
  EXPECT_EQ(formatter.number("1,5"), NSNumber(1.5));
  EXPECT_EQ(formatter.number("1.5"), std::nullopt);
}

}  // namespace
