/*
 * Turns the bytes of a property list into a value tree. detect picks binary, XML or the refused
 * openStep form from the leading bytes. read applies the size and expansion limits, then hands the
 * bytes either to the XML shape check and reader or to the binary reader. Each early refusal, and
 * every std::runtime_error those raise, leaves as DecodingError::dataCorrupted with the reason, if
 * any, attached as the underlying error.
 */
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/PropertyList/PropertyListBinary.hpp"
#include "Platform/Foundation/PropertyList/PropertyListShape.hpp"
#include "Platform/Foundation/PropertyList/PropertyListXML.hpp"

namespace Foundation {
namespace {

constexpr std::string_view notAPropertyList = "The given data was not a valid property list.";

// An empty reason attaches no underlying error, as for the openStep refusal.
[[noreturn]] void throwCorrupted(std::string_view description, std::string reason) {
  throw DecodingError::dataCorrupted({{},
                                      std::string(description),
                                      reason.empty() ? nullptr : std::make_shared<std::runtime_error>(std::move(reason))});
}

enum class Format { binary, xml, openStep };

struct Detected {
  Format format;
  std::span<const std::uint8_t> bytes;  // what the library reads: XML from its first '<' on
};

Detected detect(std::span<const std::uint8_t> data) {
  constexpr std::string_view binaryMagic = "bplist0";
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  // 41 bytes is the shortest binary list the layout accepts (8 of header, 32 of trailer, one
  // object byte). Shorter data with the magic begins with 'b', not '<', so it falls through to
  // openStep.
  if (text.starts_with(binaryMagic) && text.size() >= 41) return {Format::binary, data};
  std::size_t start = 0;
  // A leading byte-order mark, three bytes for UTF-8 or two for UTF-16, is skipped before looking
  // for the first '<'.
  if (text.starts_with("\xEF\xBB\xBF")) {
    start = 3;
  } else if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE")) {
    start = 2;
  }
  const auto first = text.find_first_not_of(" \t\r\n", start);
  if (first != std::string_view::npos && text[first] == '<') return {Format::xml, data.subspan(first)};
  return {Format::openStep, data};
}

}  // namespace

CodingValue PropertyListDecoder::read(std::span<const std::uint8_t> data) {
  if (data.empty()) throwCorrupted(notAPropertyList, "Conversion of string failed. The string is empty.");
  const Detected detected = detect(data);
  if (detected.format == Format::openStep) throwCorrupted("The openStep format is unsupported on this platform.", "");
  const auto bytes = detected.bytes;
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) throwCorrupted(notAPropertyList, "The data is too large.");
  // The weight limit grows with the data: 10 MiB of bytes allow 160 MiB of expansion rather than
  // 64 MiB. Texts holding NUL are let through here for the binary reader to read whole.
  const detail::PropertyListLimits limits{maximumDepth, std::max<std::uint64_t>(maximumWeight, 16 * bytes.size()), true};
  try {
    if (detected.format == Format::xml) {
      detail::checkXMLShape(bytes, limits);
      return detail::readXMLPropertyList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         maximumDepth);
    }
    return detail::readBinaryPropertyList(bytes, maximumDepth, limits.maximumWeight);
  } catch (const std::runtime_error& error) {
    throwCorrupted(notAPropertyList, error.what());
  }
}

}  // namespace Foundation
