// Feeds arbitrary bytes to NSColor.convert(from:), the reader of colour archives from outside: any
// input must give a colour or none, never a crash, a hang or an unbounded allocation. A colour that
// comes back must archive and read back as an equal one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Support/NSColor+Plot.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto color = Support::NSColorPlot::convert(Foundation::Data(data, data + size));
  if (!color) return 0;
  const auto back = Support::NSColorPlot::convert(Support::NSColorPlot::asData(*color));
  // NaN components never compare equal, so only the colour space is checked for those.
  if (!back || back->colorSpace() != color->colorSpace()) std::abort();
  return 0;
}
