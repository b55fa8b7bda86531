/*
 * Tests stringWithFormat, which writes a list of doubles through printf-style conversions. The
 * results follow printf, with three differences: NaN is written without a sign, the decimal point
 * is always '.', and nullopt is returned when the format's conversions do not each take one double
 * from the list. The last test checks that characters() splits UTF-8 text into grapheme clusters,
 * so that a base letter and its combining accent stay together.
 */
#include "Platform/Foundation/Formatting/StringFormat.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "Platform/Foundation/Text/Characters.hpp"

namespace {

using Foundation::stringWithFormat;

TEST(StringFormatTest, FormatsDoublesWithTheirConversions) {
  EXPECT_EQ(stringWithFormat("%.1fV", {2.345}), "2.3V");
  // 2.5 is an exact tie, so zero decimals round it to the even 2.
  EXPECT_EQ(stringWithFormat("%.0f", {2.5}), "2") << "half to even, as printf does";
  // The result is nine characters long, already wider than 8, so the zero flag adds no padding.
  EXPECT_EQ(stringWithFormat("%+08.2e", {1234.5}), "+1.23e+03");
  EXPECT_EQ(stringWithFormat("%g|%G", {1e-5, 1e20}), "1e-05|1E+20");
  EXPECT_EQ(stringWithFormat("%lf %%", {0.5}), "0.500000 %");
  // Text after a conversion, here the multibyte "µV", is copied unchanged, and a negative infinity
  // keeps its sign.
  EXPECT_EQ(stringWithFormat("%.0fµV", {-HUGE_VAL}), "-infµV");
  EXPECT_EQ(stringWithFormat("%.1f", {std::nan("")}), "nan");
  EXPECT_EQ(stringWithFormat("plain", {}), "plain");
  EXPECT_EQ(stringWithFormat("%'.2f", {1234567.0}), "1234567.00") << "grouping groups nothing in the C locale";
}

// printf ignores arguments that the format does not convert.
TEST(StringFormatTest, IgnoresArgumentsBeyondTheConversions) {
  EXPECT_EQ(stringWithFormat("no conversion", {1.0}), "no conversion");
  EXPECT_EQ(stringWithFormat("100%%", {1.0}), "100%");
  EXPECT_EQ(stringWithFormat("%f", {1.0, 2.0}), "1.000000");
  // Fewer doubles than conversions is refused: three conversions, two values.
  EXPECT_EQ(stringWithFormat("%.0f-%.0f-%.0f", {1.0, 2.0}), std::nullopt);
  EXPECT_EQ(stringWithFormat("%f", {1.0, 2.0, 3.0}), std::nullopt);
}

// The platform writes a NaN without a sign, whatever its sign bit and the sign flags; glibc would write
// "-nan" for the NaN that 0/0 gives, and "+nan" or " nan" under the flags.
TEST(StringFormatTest, WritesEveryNaNWithoutASign) {
  // Negating a quiet NaN sets its sign bit. The ASSERT makes sure the cases below really use a
  // signed NaN.
  const double negativeNaN = -std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(std::signbit(negativeNaN));
  struct Case {
    const char* format;
    const char* expected;
  };
  // Width still applies to NaN ("%6.1f" pads it to six), '-' aligns it left, and the zero flag
  // pads it with spaces and not zeros. Upper-case conversions write "NAN".
  const Case cases[] = {
      {"%.1f", "nan"},     {"%f", "nan"},        {"%+f", "nan"},       {"% e", "nan"},    {"%+ g", "nan"},
      {"%F", "NAN"},       {"%+E", "NAN"},       {"%a", "nan"},        {"%lf", "nan"},    {"%6.1fµV", "   nanµV"},
      {"%-6f|", "nan   |"}, {"%+08.2f", "     nan"}, {"%'+#f", "nan"}, {"(%+.1f)", "(nan)"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.format);
    EXPECT_EQ(stringWithFormat(test.format, {negativeNaN}), test.expected);
    EXPECT_EQ(stringWithFormat(test.format, {std::numeric_limits<double>::quiet_NaN()}), test.expected);
  }
  // The sign rule is applied to each argument on its own: only the NaN loses its sign, and -1.0
  // keeps it.
  EXPECT_EQ(stringWithFormat("%+.1f %+.1f", {negativeNaN, -1.0}), "nan -1.0") << "only the NaN loses its sign";
  EXPECT_EQ(stringWithFormat("%+.1f % .1f", {1.0, negativeNaN}), "+1.0 nan");
  EXPECT_EQ(stringWithFormat("%+f", {HUGE_VAL}), "+inf") << "an infinity keeps its sign";
}

TEST(StringFormatTest, RefusesFormatsThatDoNotTakeTheirDoubles) {
  // Refused: conversions that take no double, %n, widths or precisions taken from arguments,
  // positional arguments, long double, a lone or unfinished "%", two conversions for one value,
  // and fields wider or more precise than 1000 or too large to read.
  const char* refused[] = {"%d", "%s", "%n", "%p", "%c", "%*f", "%.*f", "%1$f", "%Lf", "%", "%.1",
                           "%f %f", "%1001f", "%.1001f", "%99999999999999999999f"};
  for (const char* format : refused) {
    SCOPED_TRACE(format);
    EXPECT_EQ(stringWithFormat(format, {1.0}), std::nullopt);
  }
  // The length-5 string carries a NUL. The "%s" after it is still seen, so the whole string is
  // checked and not only the part before the NUL.
  EXPECT_EQ(stringWithFormat(std::string("%f\0%s", 5), {1.0}), std::nullopt);
  // Precision 1000 writes "1." plus 1000 zeros, 1002 characters in all. That already exceeds the
  // width of 1000, so nothing is padded.
  EXPECT_EQ(stringWithFormat("%1000.1000f", {1.0})->size(), 1002U) << "the largest fields are still written";
}

TEST(StringFormatTest, WritesAPointWhateverTheLocale) {
  // The current LC_NUMERIC is saved and restored afterwards, because setlocale changes it for the
  // whole process. The test is skipped where no German locale is installed.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(stringWithFormat("%.1f", {2.5}), "2.5");
  // EXPECT_EQ does not return on failure, so this line runs even when the check above fails.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(CharactersTest, SplitsTextIntoGraphemeClusters) {
  // "µ" is two UTF-8 bytes but one cluster, and an "e" followed by a combining acute accent is one
  // cluster. Empty text gives no clusters.
  EXPECT_EQ(Foundation::characters("2.5µV"), (std::vector<std::string>{"2", ".", "5", "µ", "V"}));
  EXPECT_EQ(Foundation::characters("e\u0301x"), (std::vector<std::string>{"e\u0301", "x"}));
  EXPECT_TRUE(Foundation::characters("").empty());
}

}  // namespace
