/*
 * Builds the line-plot colours and named-colour lookups on the platform's named colours, and
 * converts a colour to and from a keyed archive. The nine-row table holds each line's catalogue
 * name and fallback bytes. getLinePlotColors falls back when the lookup finds nothing, while
 * getLinePlotColor returns only the catalogue's colour. Decoding errors give nullptr; encoding
 * errors stop the program.
 */
#include <array>
#include <cstdio>
#include <cstdlib>

#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Support/NSColor+Plot.hpp"

namespace Support {
namespace {

struct LinePlotColor {
  std::string_view assetName;
  int red, green, blue;  // the fallback, k of k/255
};

// Order matters: getLinePlotColors returns the rows in this order, and line n of getLinePlotColor
// is row n - 1.
constexpr std::array<LinePlotColor, 9> linePlotColors{{
    {"Crayola 1 Scarlet", 252, 40, 71},
    {"Crayola 2 Yellow-Orange", 255, 174, 66},
    {"Crayola 3 Fern", 113, 188, 120},
    {"Crayola 4 Caribbean Green", 0, 204, 153},
    {"Crayola 5 Turquoise Blue", 119, 221, 231},
    {"Crayola 6 Blue III", 31, 117, 254},
    {"Crayola 7 Indigo", 93, 118, 203},
    {"Crayola 8 Royal Purple", 120, 81, 169},
    {"Crayola 9 Brilliant Rose", 255, 85, 163},
}};

}  // namespace

std::vector<AppKit::NSColorPtr> NSColorPlot::getLinePlotColors() {
  std::vector<AppKit::NSColorPtr> colors;
  for (const auto& row : linePlotColors) {
    auto named = AppKit::NSColor::named(row.assetName);
    // The fallback divides each byte by 255.0, so Scarlet is sRGB 252/255, 40/255, 71/255 with
    // alpha 1.
    colors.push_back(
        named ? std::move(named)
              : AppKit::NSColor::colorWithSRGBRed(row.red / 255.0, row.green / 255.0, row.blue / 255.0, 1.0));
  }
  return colors;
}

AppKit::NSColorPtr NSColorPlot::getLinePlotColor(std::int64_t n) {
  // Lines are numbered from 1: n = 1 gives row 0 and n = 9 gives row 8, while 0, 10 and negatives
  // give nullptr.
  if (n < 1 || n > static_cast<std::int64_t>(linePlotColors.size())) return nullptr;
  return AppKit::NSColor::named(linePlotColors[static_cast<std::size_t>(n - 1)].assetName);
}

AppKit::NSColorPtr NSColorPlot::getColor(std::string_view with) { return AppKit::NSColor::named(with); }

AppKit::NSColorPtr NSColorPlot::convert(const std::optional<Foundation::Data>& from) {
  if (!from) return nullptr;
  try {
    return Foundation::NSKeyedUnarchiver::unarchivedObjectOfClass<AppKit::NSColor>(AppKit::NSColor::codingClass(),
                                                                                   *from);
  } catch (const Foundation::NSCoderError&) {
    return nullptr;
  }
}

Foundation::Data NSColorPlot::asData(const AppKit::NSColor& color) {
  try {
    return Foundation::NSKeyedArchiver::archivedDataWithRootObject(color, true);
  } catch (const Foundation::NSCoderError& error) {
    std::fprintf(stderr, "Failed to archive NSColor object: %s\n", error.what());
    std::abort();
  }
}

}  // namespace Support
