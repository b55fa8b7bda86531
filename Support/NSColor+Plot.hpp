#pragma once
// NSColorPlot: what this module adds to the platform colour class for plots: the nine line-plot colours
// (named colours of the application's asset catalogue, with built-in fallbacks), a lookup of any named
// colour, and a colour's keyed archive and back. Reached as members of Support::NSColor
// (Support/NSColor.hpp).
//
//   auto lines = Support::NSColor::getLinePlotColors();   // nine colours; on Linux the fallbacks
//   auto data = Support::NSColor::asData(*lines[0]);      // a keyed archive, secure coding required
//   auto back = Support::NSColor::convert(data);          // an equal colour; nullptr for foreign data
//
// Linux has no asset catalogue: the named lookups find nothing, and the line-plot colours are the
// fallbacks, sRGB k/255 with alpha 1: Crayola Scarlet, Yellow-Orange, Fern, Caribbean Green,
// Turquoise Blue, Blue III, Indigo, Royal Purple and Brilliant Rose.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/AppKit/NSColor.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Support {

struct NSColorPlot {
  // The nine line-plot colours in order, each the catalogue's or else its fallback.
  [[nodiscard]] static std::vector<AppKit::NSColorPtr> getLinePlotColors();
  // The catalogue's colour of line n (1 to 9), with no fallback; nullptr otherwise.
  [[nodiscard]] static AppKit::NSColorPtr getLinePlotColor(std::int64_t n);
  // The catalogue's colour of that name, or nullptr.
  [[nodiscard]] static AppKit::NSColorPtr getColor(std::string_view with);

  // The colour of a keyed archive, read with secure coding and NSColor as the only class allowed at
  // the root; nullptr for no data and for data that is not such an archive (damaged, foreign, another
  // class). Nothing is reported.
  [[nodiscard]] static AppKit::NSColorPtr convert(const std::optional<Foundation::Data>& from);
  // The colour's keyed archive (the platform's asData property). Every colour the factories make
  // archives; an archiver error would be a programming error: the program stops with "Failed to archive
  // NSColor object: " and the error's description.
  [[nodiscard]] static Foundation::Data asData(const AppKit::NSColor& color);
};

}  // namespace Support
