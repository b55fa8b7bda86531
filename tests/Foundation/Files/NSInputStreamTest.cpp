/*
 * Checks input streams over memory and over a file. Both must follow one state sequence: before
 * open, hasBytesAvailable is false and read returns -1. While open, read returns positive counts
 * until the bytes run out, then 0. An error on open or read sets streamError, moves status to
 * error and makes later reads return -1. The file-backed stream reads ahead into a buffer, and
 * reads of any size must still come back in order.
 */
#include "Platform/Foundation/Files/NSInputStream.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>
#include <vector>

#include "Foundation/Files/TemporaryFile.hpp"

namespace {

using Foundation::Data;
using Foundation::NSInputStream;
using TestSupport::TemporaryFile;

// Bytes count 0 to 255 and wrap, since iota on uint8_t wraps; for example, byte 256 is 0 again. A
// chunk delivered out of place shows up unless it is shifted by a multiple of 256.
Data countingBytes(std::size_t count) {
  Data bytes(count);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// Both sources answer alike: bytes available exactly while undelivered bytes remain.
TEST(NSInputStreamTest, ReportsBytesAvailableUntilTheLastByteIsDelivered) {
  const Data bytes{1, 2, 3};
  const TemporaryFile file(bytes);
  const std::pair<const char*, std::shared_ptr<NSInputStream>> streams[] = {
      {"data", NSInputStream::withData(bytes)}, {"file", NSInputStream::withFileAtPath(file.path())}};
  for (const auto& [name, stream] : streams) {
    SCOPED_TRACE(name);
    std::uint8_t buffer[8] = {};
    EXPECT_FALSE(stream->hasBytesAvailable());
    // -1 is the error result; 0 is kept for end of stream.
    EXPECT_EQ(stream->read(buffer, 1), -1) << "a stream that is not open refuses to read";
    stream->open();
    EXPECT_FALSE(stream->streamError());
    EXPECT_TRUE(stream->hasBytesAvailable());
    EXPECT_EQ(stream->read(buffer, 2), 2);
    EXPECT_TRUE(stream->hasBytesAvailable());
    // Eight bytes are asked for and one is left, so the count is 1 and the stream is then
    // exhausted.
    EXPECT_EQ(stream->read(buffer + 2, 8), 1);
    EXPECT_EQ(Data(buffer, buffer + 3), bytes);
    EXPECT_FALSE(stream->hasBytesAvailable());
    // End of stream repeats: every later read gives 0, never -1.
    EXPECT_EQ(stream->read(buffer, 8), 0);
    EXPECT_EQ(stream->read(buffer, 8), 0);
    stream->close();
    EXPECT_FALSE(stream->hasBytesAvailable());
    EXPECT_EQ(stream->streamStatus(), NSInputStream::Status::closed);
  }
}

TEST(NSInputStreamTest, EmptySourcesHaveNothingAvailable) {
  const TemporaryFile file(Data{});
  for (const auto& stream : {NSInputStream::withData({}), NSInputStream::withFileAtPath(file.path())}) {
    stream->open();
    EXPECT_FALSE(stream->hasBytesAvailable());
    std::uint8_t byte = 0;
    // An empty source is at its end as soon as it opens, so read gives 0 rather than -1.
    EXPECT_EQ(stream->read(&byte, 1), 0);
  }
}

// Reads smaller and larger than the read-ahead buffer, in any mix, give the file's bytes in order.
TEST(NSInputStreamTest, FileReadsOfAnySizeDeliverTheFileInOrder) {
  const Data bytes = countingBytes(300'000);
  const TemporaryFile file(bytes);
  auto stream = NSInputStream::withFileAtPath(file.path());
  stream->open();
  Data read(bytes.size() + 10);
  std::size_t filled = 0;
  // The pieces add up to 365,547, more than the file. After the first five reads, 265,547 bytes
  // are in, so the last read returns the remaining 34,453.
  for (const std::size_t piece : {1ul, 7ul, 65'536ul, 3ul, 200'000ul, 100'000ul}) {
    const auto count = stream->read(read.data() + filled, piece);
    // Every piece, including the last, must deliver at least one byte; a 0 before the data is used
    // up would mean a read-ahead refill was lost.
    ASSERT_GT(count, 0);
    filled += static_cast<std::size_t>(count);
  }
  EXPECT_EQ(filled, bytes.size());
  read.resize(filled);
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(stream->hasBytesAvailable());
}

TEST(NSInputStreamTest, MissingFileLeavesTheOpeningErrorAndReadsFail) {
  auto stream = NSInputStream::withFileAtPath(TemporaryFile::missingPath());
  stream->open();
  // Opening a missing file does not throw; the error is kept on the stream with ENOENT as its
  // code.
  ASSERT_TRUE(stream->streamError());
  EXPECT_EQ(stream->streamError()->code().value(), ENOENT);
  EXPECT_EQ(stream->streamStatus(), NSInputStream::Status::error);
  EXPECT_FALSE(stream->hasBytesAvailable());
  std::uint8_t byte = 0;
  EXPECT_EQ(stream->read(&byte, 1), -1);
}

TEST(NSInputStreamTest, ReadErrorReturnsMinusOne) {
  // A folder opens as a file descriptor but fails on read, so the error appears only at the first
  // read.
  auto stream = NSInputStream::withFileAtPath(std::filesystem::temp_directory_path());  // a folder
  stream->open();
  std::uint8_t byte = 0;
  EXPECT_EQ(stream->read(&byte, 1), -1);
  EXPECT_TRUE(stream->streamError());
  EXPECT_FALSE(stream->hasBytesAvailable());
}

}  // namespace
