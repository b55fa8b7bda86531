#pragma once
// Styled texts for plot and axis labels: a power of ten with a raised exponent, raised, lowered and
// plain text, and a symbol with a lowered index, optionally followed by more text such as a unit.
// Every piece carries the system font of its style, a baseline offset and the caller's colour; for a
// font size s, raised and lowered text use round(0.75 s) points (halves away from zero) shifted by
// +s/2 and -s/3.
//
//   auto label = Support::power10AttributedString(-3, 10, AppKit::NSColor::labelColor());
//   label.string();  // "10-3": "10" in the 10-point system font, "-3" in 8 points raised by 5
//   auto symbol = Support::parameterString("U", "pp", " [mV]", 12, AppKit::NSFontWeightBold, color);

#include <cstdint>
#include <string>

#include "Platform/AppKit/NSAttributedString.hpp"

namespace Support {

// "10" and the exponent's decimal text raised, in the regular system font; 0 gives the empty string and
// 1 plain "10".
[[nodiscard]] AppKit::NSAttributedString power10AttributedString(std::int64_t exponent, double fontSize,
                                                                 const AppKit::NSColorPtr& color);
[[nodiscard]] AppKit::NSAttributedString upperScript(std::string from, double fontSize, AppKit::NSFontWeight fontWeight,
                                                     const AppKit::NSColorPtr& color);
[[nodiscard]] AppKit::NSAttributedString lowerScript(std::string from, double fontSize, AppKit::NSFontWeight fontWeight,
                                                     const AppKit::NSColorPtr& color);
[[nodiscard]] AppKit::NSAttributedString normalString(std::string string, double fontSize,
                                                      AppKit::NSFontWeight fontWeight, const AppKit::NSColorPtr& color);
// The symbol in plain text followed by the index lowered.
[[nodiscard]] AppKit::NSMutableAttributedString lowerscriptSymbol(std::string symbol, std::string index,
                                                                  double fontSize, AppKit::NSFontWeight fontWeight,
                                                                  const AppKit::NSColorPtr& color);
// The symbol, its lowered index and the rest in plain text, in this order.
[[nodiscard]] AppKit::NSMutableAttributedString parameterString(std::string symbol, std::string index, std::string rest,
                                                                double fontSize, AppKit::NSFontWeight fontWeight,
                                                                const AppKit::NSColorPtr& color);

}  // namespace Support
