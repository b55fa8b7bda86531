/*
 * Defines every palette constructor by expanding the colour-case list; each row becomes a function
 * that hands its bytes and alpha to paletteColor.
 */
#include "Support/NSColor+Palette.hpp"

namespace Support {

AppKit::NSColorPtr detail::paletteColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, double alpha) {
  return AppKit::NSColor::colorWithSRGBRed(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

#define TESK_COLOR_ROW(name, red, green, blue) \
  AppKit::NSColorPtr NSColorPalette::name##Color(double alpha) { return detail::paletteColor(red, green, blue, alpha); }
// Palette and extra rows expand alike, so both kinds get a constructor.
#define TESK_COLOR_PALETTE(name, red, green, blue) TESK_COLOR_ROW(name, red, green, blue)
#define TESK_COLOR_EXTRA(name, red, green, blue) TESK_COLOR_ROW(name, red, green, blue)
#include "Support/ColorCases.def"
#undef TESK_COLOR_ROW

}  // namespace Support
