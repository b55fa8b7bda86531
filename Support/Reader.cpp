#include "Support/Reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "Platform/Foundation/Text/StringEncoding.hpp"

namespace Support {

namespace {

// Where a warning says it comes from: the operation's name and its line, as in the logs users know.
struct Origin {
  const char* name;
  std::uint64_t line;
};

constexpr Origin uint8Origin{"read(uint8:)", 162};
constexpr Origin int8Origin{"read(int8:)", 185};
constexpr Origin uint16Origin{"read(uint16:)", 208};
constexpr Origin int16Origin{"read(int16:)", 232};
constexpr Origin uint32Origin{"read(uint32:)", 255};
constexpr Origin int32Origin{"read(int32:)", 279};
constexpr Origin intOrigin{"read(int:)", 302};
constexpr Origin uint64Origin{"read(uint64:)", 326};
constexpr Origin int64Origin{"read(int64:)", 350};
constexpr Origin floatOrigin{"read(float:)", 374};
constexpr Origin doubleOrigin{"read(double:)", 400};
constexpr Origin offsetOrigin{"offset(length:)", 76};
constexpr Origin stringOrigin{"read(string:length:)", 136};

// The first piece of a data read; larger reads grow with what the stream delivers, so that a length
// taken from a damaged file cannot claim memory the stream never fills.
constexpr std::size_t firstDataPiece = 16 * 1024 * 1024;

template <class T>
bool isFiniteValue(T value) {
  return std::isfinite(value);
}

}  // namespace

std::unique_ptr<Reader> Reader::fromURL(const std::optional<Foundation::URL>& url, bool bigEndian,
                                        std::optional<Logging::Logger> logger) {
  if (!url) return nullptr;
  auto stream = Foundation::NSInputStream::withURL(*url);
  if (!stream) return nullptr;
  stream->open();
  if (auto error = stream->streamError()) throw *error;
  auto reader = std::make_unique<Reader>(std::move(stream), bigEndian, std::move(logger));
  reader->needsToCloseStream = true;
  return reader;
}

Reader::Reader(std::shared_ptr<Foundation::NSInputStream> istream, bool bigEndian,
               std::optional<Logging::Logger> logger_)
    : logger(std::move(logger_)), iStream(std::move(istream)), bigEndian_(bigEndian) {
  if (!iStream) throw std::invalid_argument("a reader needs a stream to read from");
}

Reader::~Reader() {
  if (!needsToCloseStream) return;
  iStream->close();
  needsToCloseStream = false;
}

bool Reader::hasBytesAvailable() const {
  return syncQueue.sync([this] { return iStream->hasBytesAvailable(); });
}

void Reader::warn(const char* name, std::uint64_t line) const {
  if (!logger) return;
  logger->warning(std::string(name) + ":" + std::to_string(line) + " stream does not contain bytes to read", {},
                  "Support", "Support/Reader", name, line);
}

template <class T>
std::int64_t Reader::readFixed(T& target, const char* name, std::uint64_t line) {
  std::array<std::uint8_t, sizeof(T)> bytes{};
  const auto count = readAvailable(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  if (!count) {
    warn(name, line);
    return 0;
  }
  if (*count != static_cast<std::int64_t>(bytes.size())) return *count;
  const bool hostIsBigEndian = std::endian::native == std::endian::big;
  if (bigEndian_ != hostIsBigEndian) std::reverse(bytes.begin(), bytes.end());
  target = std::bit_cast<T>(bytes);
  return *count;
}

std::int64_t Reader::read(std::uint8_t& uint8) { return readFixed(uint8, uint8Origin.name, uint8Origin.line); }
std::int64_t Reader::read(std::int8_t& int8) { return readFixed(int8, int8Origin.name, int8Origin.line); }
std::int64_t Reader::read(std::uint16_t& uint16) { return readFixed(uint16, uint16Origin.name, uint16Origin.line); }
std::int64_t Reader::read(std::int16_t& int16) { return readFixed(int16, int16Origin.name, int16Origin.line); }
std::int64_t Reader::read(std::uint32_t& uint32) { return readFixed(uint32, uint32Origin.name, uint32Origin.line); }
std::int64_t Reader::read(std::int32_t& int32) { return readFixed(int32, int32Origin.name, int32Origin.line); }
std::int64_t Reader::read(std::uint64_t& uint64) { return readFixed(uint64, uint64Origin.name, uint64Origin.line); }
std::int64_t Reader::read(std::int64_t& int64) { return readFixed(int64, int64Origin.name, int64Origin.line); }
std::int64_t Reader::read(float& value) { return readFixed(value, floatOrigin.name, floatOrigin.line); }
std::int64_t Reader::read(double& value) { return readFixed(value, doubleOrigin.name, doubleOrigin.line); }

std::int64_t Reader::readInt(std::int64_t& target) {
  std::uint32_t value = 0;
  const auto count = readFixed(value, intOrigin.name, intOrigin.line);
  if (count == 4) target = value;
  return count;
}

// One stream read on the buffer queue, after its availability test: nullopt, and nothing read, when the
// stream has no bytes available. Taking both in one turn keeps a read whole however many threads share
// the reader: the streams themselves serve one caller at a time.
std::optional<std::int64_t> Reader::readAvailable(std::uint8_t* bytes, std::int64_t length) {
  return syncQueue.sync([&]() -> std::optional<std::int64_t> {
    if (!iStream->hasBytesAvailable()) return std::nullopt;
    return iStream->read(bytes, static_cast<Foundation::NSUInteger>(length));
  });
}

// Reads up to `length` bytes (0...1024) into the start of the work buffer, on the caller's turn on the queue.
// With a text target, the bytes that came are decoded as UTF-8 in the same turn, so that each text is
// made of its own read's bytes; the text stays as it is (empty) when they do not decode.
std::int64_t Reader::fillWorkBuffer(std::int64_t length, std::string* string) {
  const auto count = iStream->read(_buffer.data(), static_cast<Foundation::NSUInteger>(length));
  if (string == nullptr || count <= 0) return count;
  const std::span<const std::uint8_t> bytes(_buffer.data(), static_cast<std::size_t>(count));
  if (auto text = Foundation::stringFromBytes(bytes, Foundation::StringEncoding::utf8)) *string = std::move(*text);
  return count;
}

// A skip's or a text's read of up to `length` bytes into the work buffer, in one turn on the queue with
// its availability test; nullopt, and nothing read or cleared, when the stream has no bytes available
// or the length is above the buffer's.
std::optional<std::int64_t> Reader::readWorkBuffer(std::int64_t length, std::string* string) {
  if (length > workBufferLength) return std::nullopt;
  return syncQueue.sync([&]() -> std::optional<std::int64_t> {
    if (!iStream->hasBytesAvailable()) return std::nullopt;
    if (string != nullptr) string->clear();
    return fillWorkBuffer(length, string);
  });
}

std::int64_t Reader::offset(std::int64_t length) {
  if (length < 0) return 0;
  const auto count = readWorkBuffer(length, nullptr);
  if (!count) {
    warn(offsetOrigin.name, offsetOrigin.line);
    return 0;
  }
  return *count;
}

std::int64_t Reader::read(std::string& string, std::int64_t length) {
  if (length < 0) return 0;
  const auto count = readWorkBuffer(length, &string);
  if (!count) {
    warn(stringOrigin.name, stringOrigin.line);
    return 0;
  }
  return *count;
}

std::int64_t Reader::read(std::string& string) {
  if (!hasBytesAvailable()) return 0;
  string.clear();
  std::uint16_t length = 0;
  const auto prefixCount = read(length);
  if (prefixCount != 2) return prefixCount;
  if (length == 0) return 2;
  if (length > workBufferLength) {
    std::puts("buffer to small ---> !!!!");
    return -1;
  }
  return syncQueue.sync([&] { return fillWorkBuffer(length, &string); });
}

std::int64_t Reader::read(Foundation::Data& data, std::int64_t length) {
  if (length <= 0) {
    data.clear();
    return 0;
  }
  // The target's own storage takes the bytes: a caller reading piece after piece into one Data pays
  // for its memory once. The pieces are read in one turn on the queue: the bytes are one run of the stream.
  const auto wanted = static_cast<std::uint64_t>(length);
  std::uint64_t filled = 0;
  std::uint64_t capacity = std::min<std::uint64_t>(wanted, firstDataPiece);
  const auto count = syncQueue.sync([&]() -> std::int64_t {
    for (;;) {
      data.resize(capacity);
      const auto piece = iStream->read(data.data() + filled, capacity - filled);
      if (piece < 0) return piece;
      filled += static_cast<std::uint64_t>(piece);
      if (filled < capacity || capacity == wanted) return static_cast<std::int64_t>(filled);
      capacity = std::min(wanted, 2 * capacity);
    }
  });
  data.resize(count < 0 ? 0 : filled);
  return count;
}

Foundation::Data Reader::readData(std::int64_t length) {
  Foundation::Data data;
  (void)read(data, length);
  return data;
}

template <class T>
T Reader::readValue() {
  T value{};
  (void)read(value);
  return value;
}

std::uint8_t Reader::readUInt8() { return readValue<std::uint8_t>(); }
std::int8_t Reader::readInt8() { return readValue<std::int8_t>(); }
std::uint16_t Reader::readUInt16() { return readValue<std::uint16_t>(); }
std::int16_t Reader::readInt16() { return readValue<std::int16_t>(); }
std::uint32_t Reader::readUInt32() { return readValue<std::uint32_t>(); }
std::int32_t Reader::readInt32() { return readValue<std::int32_t>(); }
std::uint64_t Reader::readUInt64() { return readValue<std::uint64_t>(); }
std::int64_t Reader::readInt64() { return readValue<std::int64_t>(); }
float Reader::readFloat() { return readValue<float>(); }
double Reader::readDouble() { return readValue<double>(); }
std::string Reader::readString() { return readValue<std::string>(); }

std::int64_t Reader::readInt() {
  std::int64_t value = 0;
  (void)readInt(value);
  return value;
}

std::string Reader::readString(std::int64_t length) {
  std::string value;
  (void)read(value, length);
  return value;
}

template <class T>
std::vector<T> Reader::readArray(std::int64_t count) {
  std::vector<T> values;
  if (count < 1) return values;
  // Reserve no more than a modest start: the count may come from a damaged file.
  values.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, 1 << 16)));
  for (std::int64_t index = 0; index < count; ++index) {
    T value{};
    (void)read(value);
    values.push_back(value);
  }
  return values;
}

template <class T>
std::vector<T> Reader::readFloats(std::int64_t count, bool fixInfinite) {
  auto values = readArray<T>(count);
  if (fixInfinite) std::replace_if(values.begin(), values.end(), [](T value) { return !isFiniteValue(value); }, T{0});
  return values;
}

template std::vector<std::uint8_t> Reader::readArray<std::uint8_t>(std::int64_t);
template std::vector<std::uint16_t> Reader::readArray<std::uint16_t>(std::int64_t);
template std::vector<std::uint32_t> Reader::readArray<std::uint32_t>(std::int64_t);
template std::vector<std::uint64_t> Reader::readArray<std::uint64_t>(std::int64_t);
template std::vector<float> Reader::readFloats<float>(std::int64_t, bool);
template std::vector<double> Reader::readFloats<double>(std::int64_t, bool);

template <class T>
std::vector<std::vector<T>> Reader::readRows(std::int64_t rowLength, std::int64_t rowCount) {
  std::vector<std::vector<T>> rows;
  for (std::int64_t row = 0; row < rowCount; ++row) rows.push_back(readArray<T>(rowLength));
  return rows;
}

std::vector<std::vector<std::uint8_t>> Reader::readUInt8(std::int64_t rowLength, std::int64_t rowCount) {
  return readRows<std::uint8_t>(rowLength, rowCount);
}
std::vector<std::vector<std::uint16_t>> Reader::readUInt16(std::int64_t rowLength, std::int64_t rowCount) {
  return readRows<std::uint16_t>(rowLength, rowCount);
}
std::vector<std::vector<std::uint32_t>> Reader::readUInt32(std::int64_t rowLength, std::int64_t rowCount) {
  return readRows<std::uint32_t>(rowLength, rowCount);
}
std::vector<std::vector<std::uint64_t>> Reader::readUInt64(std::int64_t rowLength, std::int64_t rowCount) {
  return readRows<std::uint64_t>(rowLength, rowCount);
}
std::vector<std::vector<float>> Reader::readFloat(std::int64_t rowLength, std::int64_t rowCount, bool fixInfinite) {
  std::vector<std::vector<float>> rows;
  for (std::int64_t row = 0; row < rowCount; ++row) rows.push_back(readFloats<float>(rowLength, fixInfinite));
  return rows;
}
std::vector<std::vector<double>> Reader::readDouble(std::int64_t rowLength, std::int64_t rowCount,
                                                    bool fixInfinite) {
  std::vector<std::vector<double>> rows;
  for (std::int64_t row = 0; row < rowCount; ++row) rows.push_back(readFloats<double>(rowLength, fixInfinite));
  return rows;
}

}  // namespace Support
