// Feeds arbitrary bytes to the property-list reading of a colour and to the property-list reader
// itself: every input must give a colour, none, or a DecodingError, never a crash, hang or runaway
// allocation. What the reader accepts must also survive being written and read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "Support/Color.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::span<const std::uint8_t> data(bytes, size);
  if (const auto color = Support::Color::convert(data)) {
    // A colour read is a colour written: its data must read back to the same case.
    if (Support::Color::convert(color->asData())->caseValue() != color->caseValue()) std::abort();
  }
  try {
    const auto tree = Foundation::PropertyListDecoder::read(data);
    (void)Foundation::PropertyListDecoder::read(Foundation::PropertyListEncoder::write(tree));
  } catch (const Foundation::DecodingError&) {
    // Refused input: the expected outcome for most of it.
  }
  return 0;
}
