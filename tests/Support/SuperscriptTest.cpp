/*
 * Tests the integer, digit and character mappings to superscript and subscript text, and their
 * reverse for single digits. They also cover the float path, where x is printed through a
 * printf-style format and each printed character is then mapped. The last tests split numbers into
 * an exponent, a mantisse and a scale, and write powers of ten. The expected strings show the
 * rules: zero gives empty text, negatives have no subscript form, and any unmapped character
 * becomes "?".
 */
#include "Support/Superscript.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace Support;

TEST(SuperscriptTest, WritesIntegersInSuperscriptAndSubscript) {
  struct Case {
    std::int64_t n;
    const char* upper;
    const char* lower;
  };
  // Zero gives empty text in both forms rather than a lone zero digit, and a negative number gives
  // a superscript minus but an empty subscript.
  const Case cases[] = {
      {0, "", ""},
      {3, "³", "₃"},
      {10, "¹⁰", "₁₀"},
      {123, "\u00B9\u00B2\u00B3", "₁₂₃"},  // the Latin-1 superscripts
      {105, "¹⁰⁵", "₁₀₅"},
      {1000, "¹⁰⁰⁰", "₁₀₀₀"},
      {4567890, "⁴⁵⁶⁷⁸⁹⁰", "₄₅₆₇₈₉₀"},
      {-7, "⁻⁷", ""},
      {-12, "⁻¹²", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.n);
    EXPECT_EQ(toUpperscript(test.n), test.upper);
    EXPECT_EQ(toLowerscript(test.n), test.lower);
  }
}

TEST(SuperscriptTest, ExtremeIntegersReturnNormally) {
  const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  // The lowest int64 has no positive counterpart in int64, so this checks that it still yields a
  // minus followed by digits.
  const std::string text = toUpperscript(lowest);
  EXPECT_EQ(text.rfind("⁻", 0), 0U);
  // Each superscript character takes at least two bytes in UTF-8, so nineteen digits alone exceed
  // 38 bytes.
  EXPECT_GT(text.size(), 19 * 2U);  // a minus and nineteen digits' worth of characters
  EXPECT_EQ(toLowerscript(lowest), "");
  EXPECT_FALSE(toUpperscript(std::numeric_limits<std::int64_t>::max()).empty());
}

TEST(SuperscriptTest, MapsSingleDigitsAndCharacters) {
  EXPECT_EQ(digit2upperscript(0), "⁰");
  EXPECT_EQ(digit2upperscript(1), "\u00B9");
  EXPECT_EQ(digit2upperscript(9), "⁹");
  // Only 0 to 9 map to a digit; values on either side give "?".
  EXPECT_EQ(digit2upperscript(10), "?");
  EXPECT_EQ(digit2upperscript(-1), "?");
  EXPECT_EQ(digit2lowerscript(9), "₉");
  EXPECT_EQ(digit2lowerscript(10), "?");

  struct Case {
    const char* character;
    const char* upper;
  };
  // Only a single ".", "-" or digit maps, and "." becomes the dot operator that the formatted
  // cases below show. Empty or multi-character input gives "?".
  const Case characters[] = {{".", "\u22C5"}, {"-", "\u207B"}, {"5", "⁵"}, {"x", "?"}, {"e", "?"},
                             {"+", "?"},      {" ", "?"},      {",", "?"}, {"", "?"},  {"55", "?"}};
  for (const auto& test : characters) {
    SCOPED_TRACE(test.character);
    EXPECT_EQ(character2upperscript(test.character), test.upper);
  }
}

TEST(SuperscriptTest, ReadsDigitsBack) {
  for (std::int64_t digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    EXPECT_EQ(upperscript2digit(digit2upperscript(digit)), digit);
    EXPECT_EQ(lowerscript2digit(digit2lowerscript(digit)), digit);
  }
  // Each reverse mapping accepts only its own script, so plain digits and the other script's
  // digits give nothing.
  EXPECT_EQ(upperscript2digit("1"), std::nullopt);
  EXPECT_EQ(upperscript2digit("₁"), std::nullopt);
  EXPECT_EQ(lowerscript2digit("⁰"), std::nullopt);
  EXPECT_EQ(lowerscript2digit("0"), std::nullopt);
}

TEST(SuperscriptTest, SuperscriptsFormattedNumbers) {
  struct Case {
    float x;
    const char* format;
    const char* expected;
  };
  // Example: 1234.5 with "%.2e" prints "1.23e+03", and "e" and "+" have no superscript, so each
  // becomes "?".
  const Case cases[] = {
      {2.5f, "%.1f", "²⋅⁵"},
      {-0.5f, "%.1f", "⁻⁰⋅⁵"},
      {1234.5f, "%.2e", "¹⋅²³??⁰³"},
      {7, "%.0f s", "⁷??"},
      {3, "%.0fµ", "³?"},  // one "?" per character, not per byte
      {1, "abc", "???"},   // no conversion: the text as printf writes it, then mapped
      {1, "%%", "?"},
      {1, "10", "¹⁰"},
      {1234.5f, "%'.1f", "¹²³⁴⋅⁵"},
      {1, "%+.0f", "?¹"},
      {-std::numeric_limits<float>::quiet_NaN(), "%.1f", "???"},  // a NaN has no sign, whatever its bits
      {-std::numeric_limits<float>::quiet_NaN(), "%+.1f", "???"},
      {1, "%d", ""},       // not a floating-point conversion: refused, not read from nowhere
      {1, "%s", ""},
      {1, "%f %f", ""},
      {1, "%'d", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.format);
    EXPECT_EQ(toUpperscript(test.x, test.format), test.expected);
  }
}

// The exponent is the power of ten of the leading digit. The mantisse keeps the sign, and scale is
// ten to minus the exponent, so -420 gives 2, -4.2 and 0.01.
TEST(SuperscriptTest, SplitsNumbersIntoPowersOfTen) {
  struct Case {
    double x;
    std::int64_t exponent;
    double mantisse;
    double scale;
  };
  const Case cases[] = {
      {2.5e-3, -3, 2.5, 1000}, {-420, 2, -4.2, 0.01}, {1, 0, 1, 1},          {0.5, -1, 5, 10},
      {999, 2, 9.99, 0.01},    {-0.001, -3, -1, 1000}, {1e300, 300, 1, 1e-300},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.x);
    const auto parts = number2power10(test.x);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->exponent, test.exponent);
    EXPECT_NEAR(parts->mantisse, test.mantisse, 1e-12);
    // The scale is compared as a ratio because 1e-300 lies far below any absolute tolerance of
    // 1e-12.
    EXPECT_NEAR(parts->scale / test.scale, 1, 1e-12);

    const auto single = number2power10(static_cast<float>(test.x));
    // 1e300 overflows float to infinity, so the float variant must return nothing for it.
    if (std::isinf(static_cast<float>(test.x))) {
      EXPECT_FALSE(single);
      continue;
    }
    ASSERT_TRUE(single);
    EXPECT_EQ(single->exponent, test.exponent);
    EXPECT_NEAR(single->mantisse, static_cast<float>(test.mantisse), 1e-5f);
  }
  // Zero of either sign, NaN and both infinities have no power of ten and give nothing.
  for (const double none : {0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(number2power10(none));
    EXPECT_FALSE(number2power10(static_cast<float>(none)));
  }
}

TEST(SuperscriptTest, WritesPowersOfTen) {
  // A zero exponent gives empty text, and an exponent of 1 gives a bare "10" with no superscript.
  EXPECT_EQ(power10String(0), "");
  EXPECT_EQ(power10String(1), "10");
  EXPECT_EQ(power10String(2), "10²");
  EXPECT_EQ(power10String(-3), "10⁻³");
  EXPECT_EQ(power10String(-1), "10⁻¹");
}

}  // namespace
