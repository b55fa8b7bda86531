#pragma once
// PropertyListDecoder: reads a Decodable value from a property list, binary or XML, with the
// platform's default settings; the format is found from the bytes. Dates are date objects, the string
// "$null" stands for a null, and an integer is accepted where a real is asked for.
//
//   const auto color = Foundation::PropertyListDecoder().decode<Support::Color>(data);
//
// Bytes that are no property list fail with DecodingError::dataCorrupted at the empty coding path:
// "The given data was not a valid property list." (also empty data, truncated or cyclic lists, and
// lists nesting deeper than maximumDepth or expanding beyond maximumWeight), or "The openStep format
// is unsupported on this platform." for text that is neither binary nor XML. Everything after that is
// the shared Decoder's affair. Safe to use from several threads at once.
//
// Numbers are read as strictly as the platform reads them: an XML <integer> or <real> whose text is no
// number makes the list invalid, and integers from 2^63 to 2^64-1 read as unsigned integers. A date is
// the double a binary list stores, bit for bit, and an XML date the double nearest to its text.
//
// Not read: XML in UTF-16 or UTF-32.

#include <cstddef>
#include <cstdint>
#include <span>

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"

namespace Foundation {

class PropertyListDecoder {
 public:
  // Arrays and dictionaries nested deeper than this are refused rather than read.
  static constexpr std::size_t maximumDepth = 512;
  // A binary list may refer to one object many times; what it expands to, at 64 bytes an object plus
  // its contents, may not pass this many bytes (nor 16 times the size of the data, if that is more).
  static constexpr std::uint64_t maximumWeight = std::uint64_t{64} << 20;

  template <class T>
  [[nodiscard]] T decode(std::span<const std::uint8_t> data) const {
    const detail::DecodingScope scope;
    return detail::decodeTree<T>(read(data), CodingFormat::propertyList());  // read() nests no deeper
  }

  // The value tree of a property list; a dictionary's repeated key keeps its first value.
  [[nodiscard]] static CodingValue read(std::span<const std::uint8_t> data);
};

}  // namespace Foundation
