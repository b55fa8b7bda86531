#pragma once
// Support::NSColor: the platform colour class together with the members this module adds to it.
// C++ cannot reopen AppKit::NSColor, so each file that adds members declares them on a base of its own
// (NSColorPalette in Support/NSColor+Palette.hpp, ...) and this one type gathers them, so that callers
// write Support::NSColor::acidGreenColor(1) beside Support::NSColor::redColor(). A file that adds
// members adds its base here; only one base derives from AppKit::NSColor.

#include "Support/NSColor+Palette.hpp"
#include "Support/NSColor+Plot.hpp"

namespace Support {

struct NSColor : NSColorPalette, NSColorPlot {};

}  // namespace Support
