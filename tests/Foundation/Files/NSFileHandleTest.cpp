/*
 * Checks the file handle's reading contract: each read continues from the current offset and
 * returns less only at the end of the file, after which it gives empty data or a zero count.
 * Seeking moves the offset for both forms of read. Opening by path reports a missing file as an
 * empty result, while opening by URL throws std::system_error. After closeFile, every read or seek
 * throws.
 */
#include "Platform/Foundation/Files/NSFileHandle.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "Foundation/Files/TemporaryFile.hpp"

namespace {

using Foundation::Data;
using Foundation::NSFileHandle;
using TestSupport::TemporaryFile;

TEST(NSFileHandleTest, ReadsPiecesSeeksAndEndsWithEmptyData) {
  const TemporaryFile file(std::string_view("abcdefg"));
  const auto handle = NSFileHandle::fileHandleForReadingAtPath(file.path());
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->readDataOfLength(3), Foundation::dataFromString("abc"));
  // Asking for 10 when 4 bytes remain returns those 4; the next read at end of file is empty
  // rather than an error.
  EXPECT_EQ(handle->readDataOfLength(10), Foundation::dataFromString("defg"));
  EXPECT_TRUE(handle->readDataOfLength(10).empty());
  handle->seekToFileOffset(1);
  EXPECT_EQ(handle->readDataOfLength(2), Foundation::dataFromString("bc"));
  // A zero-length read gives empty data even with bytes remaining after offset 3.
  EXPECT_TRUE(handle->readDataOfLength(0).empty());
}

TEST(NSFileHandleTest, ReadsIntoTheCallersMemory) {
  const TemporaryFile file(std::string_view("abcdefg"));
  const auto handle = NSFileHandle::fileHandleForReadingAtPath(file.path());
  std::array<std::uint8_t, 5> bytes{};
  EXPECT_EQ(handle->readInto(bytes), 5U);
  EXPECT_EQ(Foundation::stringView(bytes), "abcde");
  // A short count means end of file; only the first two bytes of the buffer are replaced, so only
  // they are compared.
  EXPECT_EQ(handle->readInto(bytes), 2U) << "fewer only at the end of the file";
  EXPECT_EQ(Foundation::stringView(std::span(bytes).first(2)), "fg");
  EXPECT_EQ(handle->readInto(bytes), 0U);
  handle->seekToFileOffset(6);
  // An empty span reads nothing and leaves the offset at 6, so the next read still gets the last
  // byte.
  EXPECT_EQ(handle->readInto(std::span(bytes).first(0)), 0U);
  EXPECT_EQ(handle->readInto(bytes), 1U);
  EXPECT_EQ(bytes[0], 'g');
}

TEST(NSFileHandleTest, HugeLengthOverASmallFileGivesTheFile) {
  const TemporaryFile file(std::string_view("small"));
  const auto handle = NSFileHandle::fileHandleForReadingFromURL(file.url());
  // A length of 2^62 is only an upper bound: the result is the file's five bytes.
  EXPECT_EQ(handle->readDataOfLength(std::uint64_t{1} << 62), Foundation::dataFromString("small"));
}

TEST(NSFileHandleTest, OpeningAMissingFileThrowsByURLAndGivesNothingByPath) {
  const auto missing = TemporaryFile::missingPath();
  EXPECT_FALSE(NSFileHandle::fileHandleForReadingAtPath(missing));
  try {
    (void)NSFileHandle::fileHandleForReadingFromURL(Foundation::URL::fileURL(missing.string()));
    FAIL() << "no error thrown";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
  }
}

TEST(NSFileHandleTest, ClosedHandleRefusesToReadAndClosesOnlyOnce) {
  const TemporaryFile file(std::string_view("x"));
  const auto handle = NSFileHandle::fileHandleForReadingAtPath(file.path());
  handle->closeFile();
  // The second close does nothing; closing is not an error that throws.
  handle->closeFile();
  EXPECT_THROW((void)handle->readDataOfLength(1), std::system_error);
  std::array<std::uint8_t, 1> byte{};
  EXPECT_THROW((void)handle->readInto(byte), std::system_error);
  EXPECT_THROW(handle->seekToFileOffset(0), std::system_error);
}

}  // namespace
