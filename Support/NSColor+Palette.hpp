#pragma once
// NSColorPalette: the platform colour class's constructors of the palette colours, one per colour, for
// callers that want a palette colour as a platform colour without making a Color first. They are reached
// as members of Support::NSColor (Support/NSColor.hpp). Each is named after its
// palette row with the suffix Color and gives the sRGB colour of the row's bytes as k/255 with the alpha
// unchanged, the same colour as Color's nsColor() for that case and alpha.
//
//   auto green = Support::NSColor::acidGreenColor(0.5);  // sRGB 176/255, 191/255, 26/255, alpha 0.5
//   auto brown = Support::NSColor::lightBrownColor(1);   // a palette row without a Color case
//   auto red = Support::NSColor::redColor();             // the platform's own class colours stay reachable
//
// There are 1,501: one per palette case of Color, plus lightBrownColor and vividTangeloColor; none for
// custom or the system cases.

#include <cstdint>

#include "Platform/AppKit/NSColor.hpp"

namespace Support {

struct NSColorPalette : AppKit::NSColor {
#define TESK_COLOR_PALETTE(name, red, green, blue) [[nodiscard]] static AppKit::NSColorPtr name##Color(double alpha);
#define TESK_COLOR_EXTRA(name, red, green, blue) [[nodiscard]] static AppKit::NSColorPtr name##Color(double alpha);
#include "Support/ColorCases.def"
};

namespace detail {

// paletteColor: the sRGB colour of a palette row, each byte k handed over as k/255 (the double nearest
// the quotient: 0 is exactly 0, 255 exactly 1) and the alpha unchanged. Shared by the constructors
// above and Color's nsColor(), so the two cannot drift apart.
[[nodiscard]] AppKit::NSColorPtr paletteColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, double alpha);

}  // namespace detail
}  // namespace Support
