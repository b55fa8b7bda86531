#include "Support/Superscript.hpp"

#include <array>
#include <cmath>

#include "Platform/Foundation/Formatting/StringFormat.hpp"
#include "Platform/Foundation/Text/Characters.hpp"

namespace Support {
namespace {

// Superscript one, two and three are the Latin-1 characters, not code points of the U+2070 block.
constexpr std::array<std::string_view, 10> upperscriptDigits{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::array<std::string_view, 10> lowerscriptDigits{"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
constexpr std::string_view unknown = "?";

std::string tableCharacter(const std::array<std::string_view, 10>& table, std::int64_t digit) {
  if (digit < 0 || digit > 9) return std::string(unknown);
  return std::string(table[static_cast<std::size_t>(digit)]);
}

// The digits of m, worked out in double precision from the leading decade down. Zero, negative and
// NaN magnitudes have no logarithm to start from and give no digits.
std::string writeDigits(double m, const std::array<std::string_view, 10>& table) {
  std::string text;
  double r = m;
  for (double k = std::floor(std::log10(m)); k >= 0; --k) {
    const double p = std::pow(10.0, k);
    const double d = std::floor(r / p);
    // Rounding can push d outside 0...9; such a digit is written "?".
    text += (d >= 0 && d <= 9) ? tableCharacter(table, static_cast<std::int64_t>(d)) : std::string(unknown);
    r -= p * d;
  }
  return text;
}

std::optional<std::int64_t> digitIn(const std::array<std::string_view, 10>& table, std::string_view character) {
  for (std::size_t digit = 0; digit < table.size(); ++digit) {
    if (table[digit] == character) return static_cast<std::int64_t>(digit);
  }
  return std::nullopt;
}

template <class Floating>
std::optional<Power10Parts<Floating>> power10Parts(Floating x) {
  if (x == 0) return std::nullopt;
  const Floating l = std::log10(std::fabs(x));
  if (!std::isfinite(l)) return std::nullopt;
  const Floating e = std::floor(l);
  const Floating mantisse = std::pow(Floating(10), l - e);
  return Power10Parts<Floating>{static_cast<std::int64_t>(e), x < 0 ? -mantisse : mantisse,
                                std::pow(Floating(10), -e)};
}

}  // namespace

std::string toUpperscript(std::int64_t n) {
  // The magnitude as a double: the most negative integer has no 64-bit magnitude but a double one.
  const double m = std::fabs(static_cast<double>(n));
  std::string digits = writeDigits(m, upperscriptDigits);
  return n < 0 ? character2upperscript("-") + digits : digits;
}

std::string digit2upperscript(std::int64_t digit) { return tableCharacter(upperscriptDigits, digit); }

std::string character2upperscript(std::string_view character) {
  if (character.size() == 1 && character[0] >= '0' && character[0] <= '9')
    return std::string(upperscriptDigits[static_cast<std::size_t>(character[0] - '0')]);
  if (character == ".") return "⋅";  // U+22C5
  if (character == "-") return "⁻";  // U+207B
  return std::string(unknown);
}

std::string toLowerscript(std::int64_t n) { return writeDigits(static_cast<double>(n), lowerscriptDigits); }

std::string digit2lowerscript(std::int64_t digit) { return tableCharacter(lowerscriptDigits, digit); }

std::string toUpperscript(float x, std::string_view format) {
  const auto text = Foundation::stringWithFormat(format, {static_cast<double>(x)});
  if (!text) return {};
  std::string result;
  for (const auto& character : Foundation::characters(*text)) result += character2upperscript(character);
  return result;
}

std::optional<std::int64_t> upperscript2digit(std::string_view character) {
  return digitIn(upperscriptDigits, character);
}

std::optional<std::int64_t> lowerscript2digit(std::string_view character) {
  return digitIn(lowerscriptDigits, character);
}

std::optional<Power10Parts<float>> number2power10(float x) { return power10Parts(x); }
std::optional<Power10Parts<double>> number2power10(double x) { return power10Parts(x); }

std::string power10String(std::int64_t exponent) {
  if (exponent == 0) return {};
  if (exponent == 1) return "10";
  return "10" + toUpperscript(exponent);
}

}  // namespace Support
