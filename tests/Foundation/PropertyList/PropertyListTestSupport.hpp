#pragma once
// Helpers for the property-list tests: bytes as hex and back, a hand builder for binary lists the
// encoder would never write (cycles, shared containers, lying counts), and a decode that must fail.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"

namespace PropertyListTestSupport {

inline std::string hex(const Foundation::Data& data) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : data) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

inline Foundation::Data fromHex(std::string_view text) {
  Foundation::Data data;
  for (std::size_t index = 0; index + 1 < text.size(); index += 2) {
    data.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(index, 2)), nullptr, 16)));
  }
  return data;
}

inline void appendBigEndian(Foundation::Data& data, std::uint64_t value, int width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A binary property list of the given objects (each its bytes, references `refSize` wide), the first
// one on top, with 4-byte offsets.
inline Foundation::Data binaryList(const std::vector<Foundation::Data>& objects, int refSize = 1) {
  Foundation::Data data = Foundation::dataFromString("bplist00");
  std::vector<std::uint64_t> offsets;
  for (const auto& object : objects) {
    offsets.push_back(data.size());
    data.insert(data.end(), object.begin(), object.end());
  }
  const std::uint64_t table = data.size();
  for (const std::uint64_t offset : offsets) appendBigEndian(data, offset, 4);
  data.insert(data.end(), 6, 0);
  data.push_back(4);
  data.push_back(static_cast<std::uint8_t>(refSize));
  appendBigEndian(data, objects.size(), 8);
  appendBigEndian(data, 0, 8);
  appendBigEndian(data, table, 8);
  return data;
}

// A container object: its marker (0xA0 array, 0xD0 dictionary) with the count, then its references.
inline Foundation::Data container(std::uint8_t marker, std::initializer_list<std::uint64_t> refs, int refSize = 1) {
  const std::size_t count = marker == 0xD0 ? refs.size() / 2 : refs.size();
  Foundation::Data object{static_cast<std::uint8_t>(marker | count)};
  for (const std::uint64_t ref : refs) appendBigEndian(object, ref, refSize);
  return object;
}

inline Foundation::Data asciiString(std::string_view text) {
  Foundation::Data object = Foundation::dataFromString(text);
  object.insert(object.begin(), static_cast<std::uint8_t>(0x50 | text.size()));
  return object;
}

inline Foundation::DecodingError readFailure(const Foundation::Data& data) {
  try {
    (void)Foundation::PropertyListDecoder::read(data);
  } catch (const Foundation::DecodingError& error) {
    return error;
  }
  throw std::logic_error("reading succeeded");
}

}  // namespace PropertyListTestSupport
