#pragma once
// Reader: reads fixed-width integers and floating-point numbers, texts and raw bytes from an input
// stream, in either byte order. Reads never throw: each returns the stream's count (which may be short),
// -1 on a stream error, or 0 when there was nothing to read, and reports the last case as a warning
// through the optional logger. A fixed-width target is written only when its full width was read.
//
//   auto reader = Support::Reader::fromURL(url, /*bigEndian=*/false, logger);    // throws on open errors
//   std::uint16_t commType = 0;
//   if (reader->read(commType) != 2) { ... }
//   const double seconds = reader->readDouble();                                 // 0 when nothing came
//
// Texts and skips go through one 1024-byte work buffer, so their lengths are capped at 1024 bytes.
//
// Several threads may read one reader at once. Each stream read runs on the reader's buffer queue with
// its availability test (and, for a text, its decoding), so it takes its bytes whole: the reads of two
// threads interleave, one stream read after another, and a read that takes two (a length-prefixed
// text: its length, then its bytes) may have another thread's between them. The stream must not be read
// elsewhere meanwhile.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <limits>
#include <type_traits>
#include <vector>

#include "Platform/Dispatch/DispatchQueue.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/NSInputStream.hpp"
#include "Platform/Foundation/Files/URL.hpp"
#include "Platform/Logging/Logger.hpp"

namespace Support {

class Reader {
 public:
  static constexpr std::int64_t workBufferLength = 1024;

  // A reader over the file at `url` that opens the stream itself and closes it when it goes. No
  // reader without a URL; the error of a stream that fails to open is thrown (std::system_error).
  [[nodiscard]] static std::unique_ptr<Reader> fromURL(const std::optional<Foundation::URL>& url, bool bigEndian,
                                                       std::optional<Logging::Logger> logger);
  // A reader over a stream the caller opens before the first read and closes after the last. Throws
  // std::invalid_argument for a null stream.
  Reader(std::shared_ptr<Foundation::NSInputStream> istream, bool bigEndian, std::optional<Logging::Logger> logger);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  [[nodiscard]] bool hasBytesAvailable() const;
  [[nodiscard]] bool bigEndian() const noexcept { return bigEndian_; }

  // Fixed-width reads: 1, 2, 4 or 8 bytes into the target, in the reader's byte order.
  std::int64_t read(std::uint8_t& uint8);
  std::int64_t read(std::int8_t& int8);
  std::int64_t read(std::uint16_t& uint16);
  std::int64_t read(std::int16_t& int16);
  std::int64_t read(std::uint32_t& uint32);
  std::int64_t read(std::int32_t& int32);
  std::int64_t read(std::uint64_t& uint64);
  std::int64_t read(std::int64_t& int64);
  std::int64_t read(float& value);
  std::int64_t read(double& value);
  // read(int:): 4 bytes taken as an unsigned 32-bit number that replaces the whole 64-bit target, so
  // FF FF FF FF gives 4294967295, never -1.
  std::int64_t readInt(std::int64_t& target);

  // Skips `length` bytes (at most 1024) through the work buffer.
  std::int64_t offset(std::int64_t length);
  // `length` bytes (at most 1024) as UTF-8, NUL bytes included; the text stays empty when they do not
  // decode. After a short read only the bytes that came are decoded.
  std::int64_t read(std::string& string, std::int64_t length);
  // A text after a 16-bit length prefix; the count excludes the prefix. A prefix above 1024 prints
  // "buffer to small ---> !!!!" and returns -1, leaving the text's bytes in the stream.
  std::int64_t read(std::string& string);
  // Up to `length` bytes, any size, without looking at availability and without a warning.
  std::int64_t read(Foundation::Data& data, std::int64_t length);
  [[nodiscard]] Foundation::Data readData(std::int64_t length);

  // Getters: the value read, or 0 (an empty text) when nothing could be read.
  [[nodiscard]] std::uint8_t readUInt8();
  [[nodiscard]] std::int8_t readInt8();
  [[nodiscard]] std::uint16_t readUInt16();
  [[nodiscard]] std::int16_t readInt16();
  [[nodiscard]] std::uint32_t readUInt32();
  [[nodiscard]] std::int32_t readInt32();
  [[nodiscard]] std::int64_t readInt();
  [[nodiscard]] std::uint64_t readUInt64();
  [[nodiscard]] std::int64_t readInt64();
  [[nodiscard]] float readFloat();
  [[nodiscard]] double readDouble();
  [[nodiscard]] std::string readString();
  [[nodiscard]] std::string readString(std::int64_t length);

  // Arrays of `count` elements (a count below 1 gives none); an element the stream did not deliver is 0
  // and reports its own warning. The count may be any integer type (the platform has signed 64-bit and
  // unsigned 32-bit forms, which agree).
  template <std::integral Count> [[nodiscard]] std::vector<std::uint8_t> readUInt8(Count count) {
    return readArray<std::uint8_t>(countOf(count));
  }
  template <std::integral Count> [[nodiscard]] std::vector<std::uint16_t> readUInt16(Count count) {
    return readArray<std::uint16_t>(countOf(count));
  }
  template <std::integral Count> [[nodiscard]] std::vector<std::uint32_t> readUInt32(Count count) {
    return readArray<std::uint32_t>(countOf(count));
  }
  template <std::integral Count> [[nodiscard]] std::vector<std::uint64_t> readUInt64(Count count) {
    return readArray<std::uint64_t>(countOf(count));
  }
  // With `fixInfinite`, infinities and NaNs become 0.
  template <std::integral Count> [[nodiscard]] std::vector<float> readFloat(Count count, bool fixInfinite) {
    return readFloats<float>(countOf(count), fixInfinite);
  }
  template <std::integral Count> [[nodiscard]] std::vector<double> readDouble(Count count, bool fixInfinite) {
    return readFloats<double>(countOf(count), fixInfinite);
  }

  // Grids: `rowCount` rows of `rowLength` elements each, filled row after row in stream order.
  [[nodiscard]] std::vector<std::vector<std::uint8_t>> readUInt8(std::int64_t rowLength, std::int64_t rowCount);
  [[nodiscard]] std::vector<std::vector<std::uint16_t>> readUInt16(std::int64_t rowLength, std::int64_t rowCount);
  [[nodiscard]] std::vector<std::vector<std::uint32_t>> readUInt32(std::int64_t rowLength, std::int64_t rowCount);
  [[nodiscard]] std::vector<std::vector<std::uint64_t>> readUInt64(std::int64_t rowLength, std::int64_t rowCount);
  [[nodiscard]] std::vector<std::vector<float>> readFloat(std::int64_t rowLength, std::int64_t rowCount,
                                                          bool fixInfinite);
  [[nodiscard]] std::vector<std::vector<double>> readDouble(std::int64_t rowLength, std::int64_t rowCount,
                                                            bool fixInfinite);

 private:
  using WorkBuffer = std::vector<std::uint8_t>;

  template <std::integral Count>
  static std::int64_t countOf(Count count) noexcept {
    if constexpr (std::is_signed_v<Count>) {
      return count;
    } else {
      constexpr auto largest = std::numeric_limits<std::int64_t>::max();
      return count > static_cast<std::uint64_t>(largest) ? largest : static_cast<std::int64_t>(count);
    }
  }
  template <class T> T readValue();
  template <class T> std::int64_t readFixed(T& target, const char* name, std::uint64_t line);
  template <class T> std::vector<T> readArray(std::int64_t count);
  template <class T> std::vector<T> readFloats(std::int64_t count, bool fixInfinite);
  template <class T> std::vector<std::vector<T>> readRows(std::int64_t rowLength, std::int64_t rowCount);
  std::optional<std::int64_t> readAvailable(std::uint8_t* bytes, std::int64_t length);
  std::optional<std::int64_t> readWorkBuffer(std::int64_t length, std::string* string);
  std::int64_t fillWorkBuffer(std::int64_t length, std::string* string);
  void warn(const char* name, std::uint64_t line) const;

  // Serialises the stream reads and the work buffer.
  mutable Dispatch::DispatchQueue syncQueue{"buffer serial queue"};
  WorkBuffer _buffer = WorkBuffer(workBufferLength, 0);
  std::optional<Logging::Logger> logger;
  std::shared_ptr<Foundation::NSInputStream> iStream;
  bool bigEndian_;
  bool needsToCloseStream = false;
};

}  // namespace Support
