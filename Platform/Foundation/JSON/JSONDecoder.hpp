#pragma once
// JSONDecoder: reads a Decodable value from JSON bytes, with the platform's default settings: a Date
// is a number of seconds since 2001-01-01 00:00:00 UTC, keys are taken as they stand, and the top
// level may be any JSON value.
//
//   const auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(data);
//   const auto count = Foundation::JSONDecoder().decode<std::int64_t>(Foundation::dataFromString("2"));
//
// Bytes that are not JSON (also empty or truncated input, nesting deeper than maximumDepth) fail with
// DecodingError::dataCorrupted, "The given data was not valid JSON.", at the empty coding path, before
// anything the type finds wrong; everything after that is the shared Decoder's affair. A number that
// does not fit its field, however large, fails at the field's path ("Parsed JSON number <1e400> does
// not fit in Double."). Nothing is returned unless the whole value decodes. The value is read
// straight from the parser as the type asks for it (see JSONReading.hpp), not from a tree made first.
// UTF-8 is read as it stands (a byte-order mark is skipped); UTF-16 and UTF-32, in either byte order,
// are known by their byte-order marks, or without one by the zero bytes of the text's first characters,
// and read as UTF-8.
//
// A decoder keeps its reader's buffers from one decode to the next, sized for the largest input so
// far, so keep one decoder for repeated decoding and drop it to give the memory back. Copies share
// them. A temporary decoder, as in JSONDecoder().decode<T>(data), lets them go when the decode is
// done. Safe to use from several threads at once (a thread that finds the reader busy reads with
// buffers of its own).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {

class JSONDecoder {
 public:
  // Arrays and objects nested deeper than this are refused rather than read.
  static constexpr std::size_t maximumDepth = 512;

  JSONDecoder();

  template <class T>
  [[nodiscard]] T decode(std::span<const std::uint8_t> data) const& {
    return decode<T>(data, 0);
  }
  // The same for bytes handed over: they are read where they are, with no copy of the text, after
  // room is made behind them for the parser to read past their end.
  template <class T>
  [[nodiscard]] T decode(Data&& data) const& {
    const std::size_t size = data.size();
    data.resize(size + detail::jsonPadding);
    return decode<T>(std::span<const std::uint8_t>(data.data(), size), detail::jsonPadding);
  }
  template <class T>
  [[nodiscard]] T decode(std::span<const std::uint8_t> data) && {
    T result = std::as_const(*this).decode<T>(data);
    dropBuffers();  // this decoder's share of them is no longer needed
    return result;
  }
  template <class T>
  [[nodiscard]] T decode(Data&& data) && {
    T result = std::as_const(*this).decode<T>(std::move(data));
    dropBuffers();
    return result;
  }

  // The value tree of a JSON text; duplicate keys keep their first value. Numbers are kept as a decode
  // reads them: a whole number beyond the 64-bit ranges or a magnitude beyond every double as written
  // (CodingValue::BigNumber), -0 as the double -0.
  [[nodiscard]] CodingValue tree(std::span<const std::uint8_t> data) const;
  [[nodiscard]] static CodingValue read(std::span<const std::uint8_t> data) { return JSONDecoder().tree(data); }

 private:
  class Reader;

  // `room`: how many bytes past the end of `data` may be read.
  template <class T>
  [[nodiscard]] T decode(std::span<const std::uint8_t> data, std::size_t room) const {
    const detail::DecodingScope scope;
    std::optional<T> result;
    const auto fromText = [](void* slot, detail::JSONValue& top) {
      const detail::CodingPathNode path;
      static_cast<std::optional<T>*>(slot)->emplace(detail::decodeValue<T>(top, CodingFormat::json(), path));
    };
    const auto fromTree = [](void* slot, const CodingValue& tree) {
      static_cast<std::optional<T>*>(slot)->emplace(detail::decodeTree<T>(tree, CodingFormat::json()));
    };
    read(data, room, fromText, fromTree, &result);
    return std::move(*result);
  }
  // Reads the value from the text as the type asks for it, or, where the type reads in an order the
  // text cannot be read in, from the value tree.
  void read(std::span<const std::uint8_t> data, std::size_t room, detail::JSONReading::Visit fromText,
            void (*fromTree)(void*, const CodingValue&), void* result) const;
  void dropBuffers();

  std::shared_ptr<Reader> reader_;
};

}  // namespace Foundation
