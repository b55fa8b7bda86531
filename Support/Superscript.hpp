#pragma once
// Superscript and subscript digits and power-of-ten texts for axis labels and physical quantities.
// Characters are UTF-8 texts of one character each; every character written is one code point.
//
//   Support::toUpperscript(-12);                 // "⁻¹²"
//   Support::toLowerscript(12);                  // "₁₂"
//   Support::toUpperscript(2.5f, "%.1f");        // "²⋅⁵"
//   Support::power10String(-3);                  // "10⁻³"
//   Support::number2power10(-420.0);             // {exponent 2, mantisse -4.2, scale 0.01}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Support {

// A number split into a power of ten and a mantissa with 1 <= |mantisse| < 10 (up to rounding).
// The mantissa comes from the logarithm, so it may differ from x * scale in the last bits.
template <class Floating>
struct Power10Parts {
  std::int64_t exponent;  // floor(log10 |x|)
  Floating mantisse;      // 10^(log10 |x| - exponent), with the sign of x
  Floating scale;         // 10^-exponent

  friend bool operator==(const Power10Parts&, const Power10Parts&) = default;
};

// The digits of |n| in superscript, after "⁻" for negative n; 0 gives the empty text, not "⁰".
[[nodiscard]] std::string toUpperscript(std::int64_t n);
// One superscript digit for 0 to 9, "?" for any other integer.
[[nodiscard]] std::string digit2upperscript(std::int64_t digit);
// "0" to "9", "." (as "⋅", the dot operator) and "-" (as "⁻") in superscript; "?" for any other character.
[[nodiscard]] std::string character2upperscript(std::string_view character);
// The digits of n in subscript; 0 and negative n give the empty text (there is no subscript minus here).
[[nodiscard]] std::string toLowerscript(std::int64_t n);
// One subscript digit for 0 to 9, "?" for any other integer.
[[nodiscard]] std::string digit2lowerscript(std::int64_t digit);
// x formatted printf-style (one double argument, always a point) with every character superscripted:
// characters outside the table, such as "e" or "+", become "?". A format without a conversion is
// written as printf writes it ("10" gives "¹⁰"); one with a conversion other than a single
// floating-point one gives the empty text.
[[nodiscard]] std::string toUpperscript(float x, std::string_view format);
// 0 to 9 for a superscript digit, nullopt for any other character (an ordinary digit included).
[[nodiscard]] std::optional<std::int64_t> upperscript2digit(std::string_view character);
// 0 to 9 for a subscript digit, nullopt for any other character.
[[nodiscard]] std::optional<std::int64_t> lowerscript2digit(std::string_view character);
// The power of ten of x, each overload in its own precision; nullopt for zero, NaN and infinities.
[[nodiscard]] std::optional<Power10Parts<float>> number2power10(float x);
[[nodiscard]] std::optional<Power10Parts<double>> number2power10(double x);
// "10" with the exponent in superscript: 0 gives the empty text and 1 gives "10".
[[nodiscard]] std::string power10String(std::int64_t exponent);

}  // namespace Support
