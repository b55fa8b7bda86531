/*
 * Tests stringWithFormat, which fills a printf-style format with a list of doubles and returns
 * nullopt when the format does not take exactly those doubles. It also tests the grapheme
 * splitting of Foundation::characters. The cases pin printf's own rounding and its spelling of inf
 * and nan, the refused conversions and field sizes, and a decimal point that stays a point
 * whatever the C numeric locale is.
 */
#include "Platform/Foundation/StringFormat.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "Platform/Foundation/Characters.hpp"

namespace {

using Foundation::stringWithFormat;

TEST(StringFormatTest, FormatsDoublesWithTheirConversions) {
  EXPECT_EQ(stringWithFormat("%.1fV", {2.345}), "2.3V");
  EXPECT_EQ(stringWithFormat("%.0f", {2.5}), "2") << "half to even, as printf does";
  // The zero flag pads to width 8, but "+1.23e+03" is already nine characters long, so no padding
  // appears.
  EXPECT_EQ(stringWithFormat("%+08.2e", {1234.5}), "+1.23e+03");
  EXPECT_EQ(stringWithFormat("%g|%G", {1e-5, 1e20}), "1e-05|1E+20");
  EXPECT_EQ(stringWithFormat("%lf %%", {0.5}), "0.500000 %");
  // Infinity ignores the precision and is written as "-inf", and the literal text after the
  // conversion is kept byte for byte.
  EXPECT_EQ(stringWithFormat("%.0fµV", {-HUGE_VAL}), "-infµV");
  EXPECT_EQ(stringWithFormat("%.1f", {std::nan("")}), "nan");
  EXPECT_EQ(stringWithFormat("plain", {}), "plain");
}

TEST(StringFormatTest, RefusesFormatsThatDoNotTakeTheirDoubles) {
  // Each entry converts something other than a double, takes a width or precision from an
  // argument, uses positional or long-double syntax, is cut short, takes two doubles or none, or
  // asks for a width or precision above 1000.
  const char* refused[] = {"%d", "%s", "%n", "%p", "%c", "%*f", "%.*f", "%1$f", "%Lf", "%", "%.1",
                           "%f %f", "no conversion", "%1001f", "%.1001f", "%99999999999999999999f"};
  for (const char* format : refused) {
    SCOPED_TRACE(format);
    EXPECT_EQ(stringWithFormat(format, {1.0}), std::nullopt);
  }
  // The embedded NUL would hide "%s" from any C-string view, so the whole five-byte string has to
  // be checked.
  EXPECT_EQ(stringWithFormat(std::string("%f\0%s", 5), {1.0}), std::nullopt);
  EXPECT_EQ(stringWithFormat("%f", {1.0, 2.0}), std::nullopt);
  // Precision 1000 gives "1." and 1000 zeros, which is 1002 characters, already wider than the
  // field, so nothing is padded.
  EXPECT_EQ(stringWithFormat("%1000.1000f", {1.0})->size(), 1002U) << "the largest fields are still written";
}

TEST(StringFormatTest, WritesAPointWhateverTheLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(stringWithFormat("%.1f", {2.5}), "2.5");
  // Restores the numeric locale so that later tests in the same process start from the one they
  // had.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(CharactersTest, SplitsTextIntoGraphemeClusters) {
  EXPECT_EQ(Foundation::characters("2.5µV"), (std::vector<std::string>{"2", ".", "5", "µ", "V"}));
  // An "e" followed by a combining acute accent is one cluster made of two code points.
  EXPECT_EQ(Foundation::characters("e\u0301x"), (std::vector<std::string>{"e\u0301", "x"}));
  EXPECT_TRUE(Foundation::characters("").empty());
}

}  // namespace
