#pragma once
// String encodings by the platform's numbers (NSStringEncoding), and the two conversions the readers
// need: bytes to text (initWithBytes:length:encoding:, initWithData:encoding:) and text to bytes
// without loss (dataUsingEncoding:allowLossyConversion: with lossy conversion off).
//
//   auto text = Foundation::stringFromBytes(bytes, Foundation::StringEncoding::utf8);   // nullopt if invalid
//   auto data = Foundation::dataUsingEncoding("\r\n", Foundation::StringEncoding::ascii);
//
// Texts are UTF-8 std::strings. An encoding number the platform does not define, or one whose
// converter is missing here, converts nothing: both calls give nullopt.

#include <cstdint>
#include <cstring>
#include <utility>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {

using NSStringEncoding = std::uint64_t;

// The platform's encoding numbers.
struct StringEncoding {
  static constexpr NSStringEncoding ascii = 1;
  static constexpr NSStringEncoding nextstep = 2;
  static constexpr NSStringEncoding japaneseEUC = 3;
  static constexpr NSStringEncoding utf8 = 4;
  static constexpr NSStringEncoding isoLatin1 = 5;
  static constexpr NSStringEncoding symbol = 6;
  static constexpr NSStringEncoding nonLossyASCII = 7;
  static constexpr NSStringEncoding shiftJIS = 8;
  static constexpr NSStringEncoding isoLatin2 = 9;
  static constexpr NSStringEncoding unicode = 10;
  static constexpr NSStringEncoding utf16 = unicode;
  static constexpr NSStringEncoding windowsCP1251 = 11;
  static constexpr NSStringEncoding windowsCP1252 = 12;
  static constexpr NSStringEncoding windowsCP1253 = 13;
  static constexpr NSStringEncoding windowsCP1254 = 14;
  static constexpr NSStringEncoding windowsCP1250 = 15;
  static constexpr NSStringEncoding iso2022JP = 21;
  static constexpr NSStringEncoding macOSRoman = 30;
  static constexpr NSStringEncoding utf16BigEndian = 0x90000100;
  static constexpr NSStringEncoding utf16LittleEndian = 0x94000100;
  static constexpr NSStringEncoding utf32 = 0x8c000100;
  static constexpr NSStringEncoding utf32BigEndian = 0x98000100;
  static constexpr NSStringEncoding utf32LittleEndian = 0x9c000100;
};

// Whether every byte is below 0x80: eight bytes at a time, the last word overlapping the one before
// it rather than a loop over the rest, since most texts decoded here are short lines of plain ASCII.
[[nodiscard]] inline bool isASCII(std::span<const std::uint8_t> bytes) noexcept {
  const auto load = [&](std::size_t at, auto word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return static_cast<std::uint64_t>(word);
  };
  const std::size_t size = bytes.size();
  std::uint64_t high = 0;
  if (size >= 8) {
    for (std::size_t index = 0; index + 8 < size; index += 8) high |= load(index, std::uint64_t{});
    high |= load(size - 8, std::uint64_t{});
  } else if (size >= 4) {
    high = load(0, std::uint32_t{}) | load(size - 4, std::uint32_t{});
  } else {
    for (const std::uint8_t byte : bytes) high |= byte;
  }
  return (high & 0x8080808080808080ull) == 0;
}

namespace detail {
[[nodiscard]] std::optional<std::string> stringFromBytes(std::span<const std::uint8_t> bytes,
                                                         NSStringEncoding encoding);
}  // namespace detail

// The text that `bytes` hold in `encoding`, or nullopt when they are not valid in it. NUL bytes are
// kept as U+0000 characters; a leading UTF-8 byte-order mark is dropped, as the platform does.
[[nodiscard]] inline std::optional<std::string> stringFromBytes(std::span<const std::uint8_t> bytes,
                                                                NSStringEncoding encoding) {
  // Plain ASCII is the same text in UTF-8 and in ASCII, and holds no byte-order mark: this path, inline
  // in the line reader's loop, makes a short text straight from the bytes. Longer texts go to the
  // vectorised validation at once.
  constexpr std::size_t quickTestLength = 64;
  if ((encoding == StringEncoding::utf8 || encoding == StringEncoding::ascii) && bytes.size() <= quickTestLength &&
      isASCII(bytes))
    return std::optional<std::string>(std::in_place, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return detail::stringFromBytes(bytes, encoding);
}

// The same for bytes held in a string, which UTF-8 and ASCII text takes over without a copy.
[[nodiscard]] std::optional<std::string> stringFromBytes(std::string&& bytes, NSStringEncoding encoding);

// `text` (UTF-8) written in `encoding`, or nullopt when a character has no form in it (or the text is
// not valid UTF-8). The UTF-16 and UTF-32 encodings without a stated byte order write a byte-order
// mark and little-endian units, as the platform does on its machines.
[[nodiscard]] std::optional<Data> dataUsingEncoding(std::string_view text, NSStringEncoding encoding);

}  // namespace Foundation
