#pragma once
// JSONDecoder: reads a Decodable value from JSON bytes, with the platform's default settings: a Date
// is a number of seconds since 2001-01-01 00:00:00 UTC, keys are taken as they stand, and the top
// level may be any JSON value.
//
//   const auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(data);
//   const auto count = Foundation::JSONDecoder().decode<std::int64_t>(Foundation::dataFromString("2"));
//
// Bytes that are not JSON (also empty or truncated input, a number out of every range, nesting deeper
// than maximumDepth) fail with DecodingError::dataCorrupted, "The given data was not valid JSON.", at
// the empty coding path; everything after that is the shared Decoder's affair. Nothing is returned
// unless the whole value decodes. UTF-8 is read as it stands (a byte-order mark is skipped); UTF-16
// and UTF-32, in either byte order, are known by their byte-order marks and read as UTF-8.
//
// A decoder keeps its reader's buffers from one decode to the next, sized for the largest input so
// far, so keep one decoder for repeated decoding and drop it to give the memory back. Copies share
// them. A temporary decoder, as in JSONDecoder().decode<T>(data), lets them go as soon as the bytes
// are read, before the value is built, which keeps the peak memory of a single decode low. Safe to
// use from several threads at once (the reading of the bytes takes turns).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "Platform/Foundation/CodingFormat.hpp"
#include "Platform/Foundation/CodingValue.hpp"
#include "Platform/Foundation/Decoder.hpp"

namespace Foundation {

class JSONDecoder {
 public:
  // Arrays and objects nested deeper than this are refused rather than read.
  static constexpr std::size_t maximumDepth = 512;

  JSONDecoder();

  template <class T>
  [[nodiscard]] T decode(std::span<const std::uint8_t> data) const& {
    return Decoder::decode<T>(tree(data), CodingFormat::json());
  }
  template <class T>
  [[nodiscard]] T decode(std::span<const std::uint8_t> data) && {
    CodingValue read = tree(data);
    dropBuffers();  // this decoder's share of them is no longer needed
    return Decoder::decode<T>(read, CodingFormat::json());
  }

  // The value tree of a JSON text; duplicate keys keep their first value.
  [[nodiscard]] CodingValue tree(std::span<const std::uint8_t> data) const;
  [[nodiscard]] static CodingValue read(std::span<const std::uint8_t> data) { return JSONDecoder().tree(data); }

 private:
  class Reader;
  void dropBuffers();

  std::shared_ptr<Reader> reader_;
};

}  // namespace Foundation
