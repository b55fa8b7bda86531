/*
 * Builds every label piece through styled, which attaches the font, baseline offset and colour to
 * a text. plain keeps the baseline. raised shrinks the font to the script size and lifts it by
 * half the font size. The public functions append these pieces into mutable attributed strings in
 * reading order, and each piece keeps its own attributes.
 */
#include "Support/AttributedLabels.hpp"

#include <cmath>
#include <optional>
#include <utility>

namespace Support {
namespace {

using AppKit::NSAttributedString;
using AppKit::NSFont;

// The font of a style: the caller's weight, or none given (the platform's regular system font).
AppKit::NSFontPtr systemFont(double size, std::optional<AppKit::NSFontWeight> weight) {
  // With no weight the one-argument call is used, not a default weight passed explicitly.
  return weight ? NSFont::systemFontOfSize(size, *weight) : NSFont::systemFontOfSize(size);
}

// For example, 10 points gives 7.5, rounded to 8; 12 points gives exactly 9.
double scriptSize(double fontSize) { return std::round(0.75 * fontSize); }

NSAttributedString styled(std::string text, AppKit::NSFontPtr font, double baselineOffset,
                          const AppKit::NSColorPtr& color) {
  return NSAttributedString(std::move(text), {{std::string(AppKit::NSFontAttributeName), std::move(font)},
                                              {std::string(AppKit::NSBaselineOffsetAttributeName), baselineOffset},
                                              {std::string(AppKit::NSForegroundColorAttributeName), color}});
}

NSAttributedString plain(std::string text, double size, std::optional<AppKit::NSFontWeight> weight,
                         const AppKit::NSColorPtr& color) {
  return styled(std::move(text), systemFont(size, weight), 0, color);
}

NSAttributedString raised(std::string text, double size, std::optional<AppKit::NSFontWeight> weight,
                          const AppKit::NSColorPtr& color) {
  // The offset uses the full size, not the script size: at 12 points the text is 9 points, lifted
  // by 6.
  return styled(std::move(text), systemFont(scriptSize(size), weight), 0.5 * size, color);
}

}  // namespace

NSAttributedString power10AttributedString(std::int64_t exponent, double fontSize, const AppKit::NSColorPtr& color) {
  AppKit::NSMutableAttributedString power;
  // Returns before anything is appended, so exponent 0 gives an empty string.
  if (exponent == 0) return power;
  power.appendAttributedString(plain("10", fontSize, std::nullopt, color));
  // Exponent 1 leaves plain "10". Any other, negatives included, is appended raised as its decimal
  // text with its sign, so -3 gives "10" followed by raised "-3".
  if (exponent != 1) power.appendAttributedString(raised(std::to_string(exponent), fontSize, std::nullopt, color));
  return power;
}

NSAttributedString upperScript(std::string from, double fontSize, AppKit::NSFontWeight fontWeight,
                               const AppKit::NSColorPtr& color) {
  return raised(std::move(from), fontSize, fontWeight, color);
}

NSAttributedString lowerScript(std::string from, double fontSize, AppKit::NSFontWeight fontWeight,
                               const AppKit::NSColorPtr& color) {
  // Same script font as raised text, but shifted down by a third of the full size: 12 points gives
  // 9-point text at -4.
  return styled(std::move(from), systemFont(scriptSize(fontSize), fontWeight), -fontSize / 3, color);
}

NSAttributedString normalString(std::string string, double fontSize, AppKit::NSFontWeight fontWeight,
                                const AppKit::NSColorPtr& color) {
  return plain(std::move(string), fontSize, fontWeight, color);
}

AppKit::NSMutableAttributedString lowerscriptSymbol(std::string symbol, std::string index, double fontSize,
                                                    AppKit::NSFontWeight fontWeight, const AppKit::NSColorPtr& color) {
  AppKit::NSMutableAttributedString text;
  text.appendAttributedString(normalString(std::move(symbol), fontSize, fontWeight, color));
  // The index follows the symbol in the same weight and colour, only smaller and lowered.
  text.appendAttributedString(lowerScript(std::move(index), fontSize, fontWeight, color));
  return text;
}

AppKit::NSMutableAttributedString parameterString(std::string symbol, std::string index, std::string rest,
                                                  double fontSize, AppKit::NSFontWeight fontWeight,
                                                  const AppKit::NSColorPtr& color) {
  AppKit::NSMutableAttributedString text;
  // The symbol and its index keep their own styles; the rest is appended after them at the full
  // size on the baseline.
  text.appendAttributedString(lowerscriptSymbol(std::move(symbol), std::move(index), fontSize, fontWeight, color));
  text.appendAttributedString(normalString(std::move(rest), fontSize, fontWeight, color));
  return text;
}

}  // namespace Support
