/*
 * Tests Reader, which pulls fixed-width numbers, texts, byte runs, arrays and grids from an
 * NSInputStream in a chosen byte order. Most tests build a Fixture that opens an in-memory stream
 * and routes the reader's warnings to a capturing handler, then check the returned byte count, the
 * target value and the warnings logged. A read that finds no bytes warns with its own name and
 * number and leaves its target alone, and stream errors return -1. Further tests cover the
 * 1024-byte work buffer limit, readers opened from a URL and one reader shared by several threads.
 */
#include "Support/Reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>

#include "Foundation/Files/TemporaryFile.hpp"
#include "Platform/Logging/CapturingLogHandler.hpp"

namespace {

using Foundation::Data;
using Foundation::NSInputStream;
using Logging::CapturingLogHandler;
using Support::Reader;
using TestSupport::TemporaryFile;

// Builds the stream and then the reader in the initializer list, in declaration order, then opens
// the stream; capture is declared first, so it already exists when the reader's logger is made
// from it.
struct Fixture {
  explicit Fixture(const Data& bytes, bool bigEndian = false)
      : stream(NSInputStream::withData(bytes)), reader(stream, bigEndian, Logging::Logger("test", capture)) {
    stream->open();
  }
  // The warnings logged so far, as "name:line".
  [[nodiscard]] std::vector<std::string> warnings() const {
    std::vector<std::string> found;
    // Each record is reduced to its function and number so tests can compare plain strings.
    for (const auto& record : capture->records()) found.push_back(record.function + ":" + std::to_string(record.line));
    return found;
  }
  std::shared_ptr<CapturingLogHandler> capture = std::make_shared<CapturingLogHandler>();
  std::shared_ptr<NSInputStream> stream;
  Reader reader;
};

// Counts the entries in /proc/self/fd, the descriptors this process has open; tests compare two
// counts, so only the change between them matters.
std::size_t openFileCount() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

TEST(ReaderTest, FixedWidthValuesFollowTheByteOrder) {
  struct Case {
    const char* name;
    Data bytes;
    std::function<bool(Reader&)> little;
    std::function<bool(Reader&)> big;
  };
  // Each byte string is read once little-endian and once big-endian: {0x01, 0x02} gives 0x0201 =
  // 513 and 0x0102 = 258.
  const Case cases[] = {
      {"uint16", {0x01, 0x02}, [](Reader& r) { return r.readUInt16() == 513; },
       [](Reader& r) { return r.readUInt16() == 258; }},
      {"int16", {0xFF, 0xFE}, [](Reader& r) { return r.readInt16() == -257; },
       [](Reader& r) { return r.readInt16() == -2; }},
      {"uint32", {1, 2, 3, 4}, [](Reader& r) { return r.readUInt32() == 0x04030201u; },
       [](Reader& r) { return r.readUInt32() == 0x01020304u; }},
      {"int32", {0xFE, 0xFF, 0xFF, 0xFF}, [](Reader& r) { return r.readInt32() == -2; },
       [](Reader& r) { return r.readInt32() == -16777217; }},
      {"uint64", {1, 0, 0, 0, 0, 0, 0, 2}, [](Reader& r) { return r.readUInt64() == 0x0200000000000001u; },
       [](Reader& r) { return r.readUInt64() == 0x0100000000000002u; }},
      {"int64", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
       [](Reader& r) { return r.readInt64() == std::numeric_limits<std::int64_t>::max(); },
       [](Reader& r) { return r.readInt64() == -129; }},
      {"uint8 and int8", {0xFF, 0x80}, [](Reader& r) { return r.readUInt8() == 255 && r.readInt8() == -128; },
       [](Reader& r) { return r.readUInt8() == 255 && r.readInt8() == -128; }},
      {"float", {0x00, 0x00, 0xC0, 0x3F}, [](Reader& r) { return r.readFloat() == 1.5f; },
       [](Reader& r) { return r.readFloat() == std::bit_cast<float>(0x0000C03Fu); }},
      {"double", {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, [](Reader& r) { return r.readDouble() == 1.5; },
       [](Reader& r) { return r.readDouble() == std::bit_cast<double>(0x000000000000F83Full); }},
  };
  // Each byte order gets a fresh fixture, since a read consumes the bytes.
  for (const auto& [name, bytes, little, big] : cases) {
    SCOPED_TRACE(name);
    Fixture littleEndian(bytes, false);
    EXPECT_TRUE(little(littleEndian.reader));
    Fixture bigEndian(bytes, true);
    EXPECT_TRUE(big(bigEndian.reader));
  }
}

TEST(ReaderTest, ReadIntTakesFourBytesUnsigned) {
  struct Case {
    Data bytes;
    bool bigEndian;
    std::int64_t expected;
  };
  // Four bytes are read unsigned into int64, so FF FF FF FF gives 4294967295 in either order
  // rather than -1.
  const Case cases[] = {{{0xFF, 0xFF, 0xFF, 0xFF}, false, 4294967295},
                        {{0xFF, 0xFF, 0xFF, 0xFF}, true, 4294967295},
                        {{0, 0, 0, 1}, true, 1},
                        {{0, 0, 0, 1}, false, 16777216}};
  for (const auto& [bytes, bigEndian, expected] : cases) {
    SCOPED_TRACE(expected);
    Fixture fixture(bytes, bigEndian);
    std::int64_t target = -5;
    EXPECT_EQ(fixture.reader.readInt(target), 4);
    EXPECT_EQ(target, expected);
  }
  // A two-byte stream returns the count it got and leaves the target at -5.
  Fixture shortStream({1, 2});
  std::int64_t untouched = -5;
  EXPECT_EQ(shortStream.reader.readInt(untouched), 2);
  EXPECT_EQ(untouched, -5);
}

TEST(ReaderTest, ShortReadLeavesTheTargetAndTheNextReadWarns) {
  Fixture fixture({1, 2, 3});
  std::uint32_t target = 7;
  // A short read returns its count without warning; only a read that finds no bytes at all warns.
  EXPECT_EQ(fixture.reader.read(target), 3);
  EXPECT_EQ(target, 7u);
  EXPECT_TRUE(fixture.capture->records().empty());
  EXPECT_EQ(fixture.reader.read(target), 0);
  EXPECT_EQ(target, 7u);
  // Every field of the record is compared, from level and message to the function and its number.
  const CapturingLogHandler::Record expected{Logging::Logger::Level::warning,
                                             "read(uint32:):255 stream does not contain bytes to read",
                                             {},
                                             "Support",
                                             "Support/Reader",
                                             "read(uint32:)",
                                             255};
  ASSERT_EQ(fixture.capture->records().size(), 1u);
  EXPECT_EQ(fixture.capture->records()[0], expected);
}

TEST(ReaderTest, EveryReadThatFindsNothingWarnsWithItsNameAndLine) {
  struct Case {
    const char* warning;
    std::function<std::int64_t(Reader&)> read;
  };
  // Each read runs on an empty stream; the text case adds 100 to its count if the old text
  // changed, so a result of 0 also proves the text was kept.
  const Case cases[] = {
      {"read(uint8:):162", [](Reader& r) { std::uint8_t v; return r.read(v); }},
      {"read(int8:):185", [](Reader& r) { std::int8_t v; return r.read(v); }},
      {"read(uint16:):208", [](Reader& r) { std::uint16_t v; return r.read(v); }},
      {"read(int16:):232", [](Reader& r) { std::int16_t v; return r.read(v); }},
      {"read(uint32:):255", [](Reader& r) { std::uint32_t v; return r.read(v); }},
      {"read(int32:):279", [](Reader& r) { std::int32_t v; return r.read(v); }},
      {"read(int:):302", [](Reader& r) { std::int64_t v; return r.readInt(v); }},
      {"read(uint64:):326", [](Reader& r) { std::uint64_t v; return r.read(v); }},
      {"read(int64:):350", [](Reader& r) { std::int64_t v; return r.read(v); }},
      {"read(float:):374", [](Reader& r) { float v; return r.read(v); }},
      {"read(double:):400", [](Reader& r) { double v; return r.read(v); }},
      {"offset(length:):76", [](Reader& r) { return r.offset(4); }},
      {"read(string:length:):136", [](Reader& r) { std::string v = "kept"; return r.read(v, 4) + (v == "kept" ? 0 : 100); }},
  };
  for (const auto& [warning, read] : cases) {
    SCOPED_TRACE(warning);
    Fixture fixture({});
    EXPECT_EQ(read(fixture.reader), 0);
    EXPECT_EQ(fixture.warnings(), std::vector<std::string>{warning});
    ASSERT_EQ(fixture.capture->records().size(), 1u);
    EXPECT_EQ(fixture.capture->records()[0].message, std::string(warning) + " stream does not contain bytes to read");
  }
  // The length-prefixed text and the data reads stay silent.
  Fixture silent({});
  std::string text = "kept";
  EXPECT_EQ(silent.reader.read(text), 0);
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(silent.reader.readData(4).empty());
  EXPECT_TRUE(silent.warnings().empty());
}

TEST(ReaderTest, WarningsRespectTheHandlersLevelAndNeedALogger) {
  Fixture quiet({});
  // At error level the handler drops warnings, so an empty read logs nothing while still returning
  // 0.
  quiet.capture->setLogLevel(Logging::Logger::Level::error);
  EXPECT_EQ(quiet.reader.readUInt8(), 0);
  EXPECT_TRUE(quiet.warnings().empty());

  auto stream = NSInputStream::withData({});
  stream->open();
  // With no logger a failing read still returns 0 and has nowhere to warn.
  Reader withoutLogger(stream, false, std::nullopt);
  EXPECT_EQ(withoutLogger.readUInt32(), 0u);
}

TEST(ReaderTest, OffsetSkipsAtMostTheWorkBuffer) {
  Data bytes(2000);
  // Byte values count modulo 251, so a position past 255 can still be told from its value.
  for (std::size_t index = 0; index < bytes.size(); ++index) bytes[index] = static_cast<std::uint8_t>(index % 251);
  Fixture fixture(bytes);
  // 1025 is over the 1024-byte limit and is refused with a warning; after it a skip of 1024 lands
  // at byte 1024, whose value is 1024 % 251 = 20.
  EXPECT_EQ(fixture.reader.offset(1025), 0);
  EXPECT_EQ(fixture.warnings(), std::vector<std::string>{"offset(length:):76"});
  EXPECT_EQ(fixture.reader.offset(-1), 0);
  EXPECT_EQ(fixture.reader.offset(1024), 1024);
  EXPECT_EQ(fixture.reader.readUInt8(), 1024 % 251);
  // Only 2000 - 1025 = 975 bytes remain, and that is what the last skip returns.
  EXPECT_EQ(fixture.reader.offset(1000), 975) << "a skip past the end returns the stream's short count";
}

TEST(ReaderTest, FixedLengthTexts) {
  Fixture nuls(Data{'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x'});
  std::string text = "old";
  // A zero length empties the text and reads nothing.
  EXPECT_EQ(nuls.reader.read(text, 0), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(nuls.reader.read(text, 16), 16);
  // Sixteen bytes come back whole, NULs included, rather than cut at the first NUL.
  EXPECT_EQ(text, std::string("ABC\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  // Lengths above 1024 are refused with a warning and the text stays as it was.
  EXPECT_EQ(nuls.reader.read(text, 1025), 0);
  EXPECT_EQ(text.size(), 16u) << "a refused length leaves the text";
  EXPECT_EQ(nuls.warnings(), std::vector<std::string>{"read(string:length:):136"});

  Fixture invalid(Data{'a', 0xFF, 'b'});
  // Bytes that are not valid UTF-8 still count as read, but the text comes back empty.
  EXPECT_EQ(invalid.reader.read(text, 3), 3);
  EXPECT_EQ(text, "");

  // After a short read only what came is decoded: nothing left over from an earlier read shows.
  Fixture shortText(Data{'W', 'X', 'Y', 'Z', 'a', 'b'});
  EXPECT_EQ(shortText.reader.readString(4), "WXYZ");
  EXPECT_EQ(shortText.reader.read(text, 4), 2);
  EXPECT_EQ(text, "ab");
}

TEST(ReaderTest, LengthPrefixedTexts) {
  struct Case {
    const char* name;
    Data bytes;
    bool bigEndian;
    std::int64_t count;
    std::string text;
  };
  // The two-byte prefix follows the byte order; the count is the text bytes read, or the prefix
  // bytes when no text follows: 2 for an empty prefix, 1 for a cut prefix.
  const Case cases[] = {
      {"empty prefix", {0, 0}, false, 2, ""},
      {"little-endian prefix", {3, 0, 'a', 'b', 'c'}, false, 3, "abc"},
      {"big-endian prefix", {0, 3, 'a', 'b', 'c'}, true, 3, "abc"},
      {"text cut short", {5, 0, 'a', 'b'}, false, 2, "ab"},
      {"prefix cut short", {5}, false, 1, ""},
  };
  for (const auto& [name, bytes, bigEndian, count, expected] : cases) {
    SCOPED_TRACE(name);
    Fixture fixture(bytes, bigEndian);
    std::string text = "old";
    EXPECT_EQ(fixture.reader.read(text), count);
    EXPECT_EQ(text, expected);
  }

  Fixture tooLong(Data{0xD0, 0x07, 'z'});  // 2000
  std::string text = "old";
  // A prefix above the limit prints to standard output, returns -1 and empties the text without
  // consuming the text's bytes.
  testing::internal::CaptureStdout();
  EXPECT_EQ(tooLong.reader.read(text), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "buffer to small ---> !!!!\n");
  EXPECT_EQ(text, "");
  EXPECT_EQ(tooLong.reader.readUInt8(), 'z') << "the text's bytes stay in the stream";
}

TEST(ReaderTest, DataReadsTakeAnyLength) {
  Data bytes(3000, 0xAB);
  Fixture fixture(bytes);
  Data data{1, 2, 3};
  // A negative length clears the data and reads nothing.
  EXPECT_EQ(fixture.reader.read(data, -4), 0);
  EXPECT_TRUE(data.empty());
  // Unlike texts, data reads are not held to 1024 bytes: 2000 come back whole.
  EXPECT_EQ(fixture.reader.read(data, 2000), 2000);
  EXPECT_EQ(data, Data(2000, 0xAB));
  // Asking for 2^40 bytes with 1000 left returns just those 1000.
  EXPECT_EQ(fixture.reader.readData(std::int64_t{1} << 40), Data(1000, 0xAB)) << "a huge length over a short stream";
  EXPECT_EQ(fixture.reader.read(data, 10), 0);
  EXPECT_TRUE(data.empty());
}

TEST(ReaderTest, StreamErrorsComeBackAsMinusOne) {
  auto stream = NSInputStream::withFileAtPath(std::filesystem::temp_directory_path());  // reading a folder fails
  stream->open();
  Reader reader(stream, false, std::nullopt);
  Data data{1};
  // The stream's error gives -1 and clears the data; a fixed-width read after it leaves its target
  // alone.
  EXPECT_EQ(reader.read(data, 8), -1);
  EXPECT_TRUE(data.empty());
  std::uint16_t value = 9;
  (void)reader.read(value);
  EXPECT_EQ(value, 9);
}

TEST(ReaderTest, ArraysReadElementAfterElement) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  Data bytes;
  for (const float value : {nan, infinity, 1.5f}) {
    const auto raw = std::bit_cast<std::array<std::uint8_t, 4>>(value);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  Fixture fixed(bytes);
  // With the flag set, NaN and infinity become 0; without it they pass through, as the next read
  // checks.
  EXPECT_EQ(fixed.reader.readFloat(3, true), (std::vector<float>{0, 0, 1.5f}));
  Fixture kept(bytes);
  const auto values = kept.reader.readFloat(std::uint32_t{3}, false);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_TRUE(std::isnan(values[0]));
  EXPECT_EQ(values[1], infinity);
  EXPECT_EQ(values[2], 1.5f);

  Fixture shortStream({1, 0, 2});
  // Three uint16 from three bytes: the first is 1, the second gets one byte and stays 0, and the
  // third finds nothing and warns.
  EXPECT_EQ(shortStream.reader.readUInt16(std::int64_t{3}), (std::vector<std::uint16_t>{1, 0, 0}));
  EXPECT_EQ(shortStream.warnings(), (std::vector<std::string>{"read(uint16:):208"}))
      << "the short element returns its count; the last finds nothing and warns";
  // Zero or negative counts give empty arrays, with either count type.
  EXPECT_TRUE(shortStream.reader.readUInt8(0).empty());
  EXPECT_TRUE(shortStream.reader.readUInt64(-3).empty());
  EXPECT_TRUE(shortStream.reader.readUInt32(std::uint32_t{0}).empty());
}

TEST(ReaderTest, GridsFillRowAfterRow) {
  Fixture fixture({1, 2, 3, 4, 5, 6});
  // Grid arguments are row length then row count: (2, 3) gives three rows of two.
  EXPECT_EQ(fixture.reader.readUInt8(2, 3), (std::vector<std::vector<std::uint8_t>>{{1, 2}, {3, 4}, {5, 6}}));
  // A zero row length still gives the three rows asked for, each empty; a zero or negative row
  // count gives none.
  EXPECT_EQ(fixture.reader.readUInt8(0, 3), (std::vector<std::vector<std::uint8_t>>(3)));
  EXPECT_TRUE(fixture.reader.readUInt8(5, 0).empty());
  EXPECT_TRUE(fixture.reader.readUInt16(5, -1).empty());

  Fixture doubles({0, 0, 0, 0, 0, 0, 0xF0, 0x7F, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // infinity, 1.5
  // The flag turns the infinity into 0 in grids too.
  EXPECT_EQ(doubles.reader.readDouble(1, 2, true), (std::vector<std::vector<double>>{{0}, {1.5}}));
}

TEST(ReaderTest, ReaderMadeFromAURLOpensAndClosesItsStream) {
  const TemporaryFile file(Data{0x2A});
  // fromURL opens a descriptor of its own and closes it when the reader is destroyed.
  const auto before = openFileCount();
  {
    const auto reader = Reader::fromURL(file.url(), false, std::nullopt);
    ASSERT_TRUE(reader);
    EXPECT_EQ(openFileCount(), before + 1);
    EXPECT_EQ(reader->readUInt8(), 0x2A);
    EXPECT_FALSE(reader->hasBytesAvailable());
  }
  EXPECT_EQ(openFileCount(), before);

  auto stream = NSInputStream::withFileAtPath(file.path());
  stream->open();
  { const Reader reader(stream, false, std::nullopt); }
  EXPECT_EQ(stream->streamStatus(), NSInputStream::Status::open) << "a stream handed in stays open";
}

// Bytes whose every stretch tells where it lies: the 8-digit numbers 0, 1, 2, ... one after another.
std::string numberedText(std::size_t bytes) {
  // Each number is padded to eight digits, so the text grows in fixed eight-byte steps.
  std::string text;
  for (std::size_t index = 0; text.size() < bytes; ++index) {
    const std::string number = std::to_string(index);
    text += std::string(8 - number.size(), '0') + number;
  }
  return text;
}

TEST(ReaderTest, ThreadsSharingAReaderEachTakeWholeStretches) {
  // Six threads take pieces of one length until the stream runs out. The pieces may come in any order
  // but each must be a whole stretch of the stream: put in order, they give the stream back.
  using Take = std::function<std::optional<std::string>(Reader&)>;
  struct Case {
    const char* name;
    Take take;
  };
  // Every take returns nullopt once the stream runs out, ending its thread's loop; offset takes
  // return empty strings, since they carry no bytes.
  const Case takes[] = {
      {"readData(5000)",
       [](Reader& reader) -> std::optional<std::string> {
         const auto data = reader.readData(5000);
         if (data.empty()) return std::nullopt;
         return std::string(data.begin(), data.end());
       }},
      {"readString(1000)",
       [](Reader& reader) -> std::optional<std::string> {
         auto text = reader.readString(1000);
         if (text.empty()) return std::nullopt;
         return text;
       }},
      {"offset(1000), the work buffer's other user",
       [](Reader& reader) -> std::optional<std::string> {
         if (reader.offset(1000) != 1000) return std::nullopt;
         return std::string();
       }},
      {"read(uint64)",
       [](Reader& reader) -> std::optional<std::string> {
         std::uint64_t value = 0;
         if (reader.read(value) != 8) return std::nullopt;
         const auto bytes = std::bit_cast<std::array<char, 8>>(value);
         return std::string(bytes.begin(), bytes.end());
       }},
  };
  // A million bytes is a multiple of 5000, 1000 and 8, so every piece is whole and starts on a
  // number boundary.
  const std::string text = numberedText(1'000'000);
  const Data bytes(text.begin(), text.end());
  const TemporaryFile file(bytes);
  // Each take runs over an in-memory stream and a file stream holding the same bytes.
  const std::pair<const char*, std::function<std::shared_ptr<NSInputStream>()>> streams[] = {
      {"data", [&] { return NSInputStream::withData(bytes); }},
      {"file", [&] { return NSInputStream::withFileAtPath(file.path()); }},
  };
  for (const auto& [streamName, makeStream] : streams) {
    for (const auto& [takeName, take] : takes) {
      SCOPED_TRACE(std::string(takeName) + " over a " + streamName + " stream");
      auto stream = makeStream();
      stream->open();
      Reader reader(stream, false, std::nullopt);
      std::vector<std::vector<std::string>> pieces(6);
      std::vector<std::thread> threads;
      // Six threads share one reader; each appends only to its own vector of pieces, so the
      // vectors need no lock.
      for (auto& taken : pieces)
        threads.emplace_back([&reader, &taken, &take = take] {
          while (auto piece = take(reader)) taken.push_back(std::move(*piece));
        });
      for (auto& thread : threads) thread.join();
      std::vector<std::string> all;
      for (auto& taken : pieces) all.insert(all.end(), taken.begin(), taken.end());
      // Whole pieces begin with distinct, increasing eight-digit numbers, so sorting them as
      // strings restores stream order.
      std::sort(all.begin(), all.end());
      std::string joined;
      for (const auto& piece : all) joined += piece;
      ASSERT_FALSE(all.empty());
      // Offset takes leave only empty strings, so they are checked by count: 1,000,000 / 1000 =
      // 1000 whole skips.
      if (all.front().empty()) {
        EXPECT_EQ(all.size(), text.size() / 1000) << "every skip whole";
      } else {
        EXPECT_TRUE(joined == text) << joined.size() << " bytes in " << all.size() << " pieces";
      }
    }
  }
}

TEST(ReaderTest, NoReaderWithoutAURLAndOpeningErrorsAreThrown) {
  auto capture = std::make_shared<CapturingLogHandler>();
  // No URL gives no reader and logs nothing.
  EXPECT_FALSE(Reader::fromURL(std::nullopt, false, Logging::Logger("test", capture)));
  EXPECT_TRUE(capture->records().empty());
  try {
    (void)Reader::fromURL(TemporaryFile::missingURL(), false, std::nullopt);
    FAIL() << "no error thrown";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
  }
  // A stream handed in must be there: every read goes to it.
  EXPECT_THROW(Reader(nullptr, false, std::nullopt), std::invalid_argument);
}

}  // namespace
