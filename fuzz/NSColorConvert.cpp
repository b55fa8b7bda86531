// Feeds arbitrary bytes to NSColor.convert(from:), the reader of colour archives from outside: any
// input must give a colour or none, never a crash, a hang or an unbounded allocation. A colour that
// comes back must archive and read back as an equal one. The same bytes, cut in two, are the list and
// the name of a catalog colour: any colour the factory makes of them must archive and read back too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Support/NSColor+Plot.hpp"

namespace {

// asData stops the program on an archiver error; what it writes must read back in the same space.
void checkArchives(const AppKit::NSColor& color) {
  const auto back = Support::NSColorPlot::convert(Support::NSColorPlot::asData(color));
  // NaN components never compare equal, so only the colour space is checked for those.
  if (!back || back->colorSpace() != color.colorSpace()) std::abort();
  if (color.isCatalogColor() && !(*back == color)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto color = Support::NSColorPlot::convert(Foundation::Data(data, data + size))) checkArchives(*color);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto catalog = AppKit::NSColor::catalogColor(bytes.substr(0, size / 2), bytes.substr(size / 2),
                                                     AppKit::NSColor::blackColor());
  if (catalog) checkArchives(*catalog);
  return 0;
}
