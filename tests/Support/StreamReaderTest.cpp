#include "Support/StreamReader.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <random>

#include "Foundation/Files/TemporaryFile.hpp"

namespace {

using Foundation::StringEncoding;
using Support::StreamReader;
using TestSupport::TemporaryFile;
using Lines = std::vector<std::optional<std::string>>;

// Every result of nextLine() up to and including the first nullopt after the reader reached the end.
Lines readAll(StreamReader& reader) {
  Lines lines;
  while (!reader.atEof() && lines.size() < 1000) lines.push_back(reader.nextLine());
  return lines;
}

std::shared_ptr<StreamReader> open(const TemporaryFile& file, const std::string& delimiter, std::int64_t chunkSize,
                                   Foundation::NSStringEncoding encoding = StringEncoding::utf8) {
  return StreamReader::fromPath(file.path().string(), delimiter, encoding, chunkSize);
}

TEST(StreamReaderTest, SplitsAtTheDelimiterWhateverTheChunkSize) {
  struct Case {
    const char* name;
    std::string content;
    std::string delimiter;
    Lines expected;
  };
  const Case cases[] = {
      {"final delimiter", "a\nb\n", "\n", {"a", "b", std::nullopt}},
      {"no final delimiter", "a\nb", "\n", {"a", "b"}},
      {"empty line", "a\n\nb\n", "\n", {"a", "", "b", std::nullopt}},
      {"empty file", "", "\n", {std::nullopt}},
      {"only a delimiter", "\n", "\n", {"", std::nullopt}},
      {"two-byte delimiter", "a\r\nb\rc\r\n\r\nd", "\r\n", {"a", "b\rc", "", "d"}},
      {"delimiter repeats its first byte", "xx|||yy||", "||", {"xx", "|yy", std::nullopt}},
      {"empty delimiter: the file is one line", "a\nb", "", {"a\nb"}},
  };
  for (const auto& [name, content, delimiter, expected] : cases) {
    for (const std::int64_t chunkSize : {1, 2, 3, 4096}) {
      SCOPED_TRACE(std::string(name) + ", chunk size " + std::to_string(chunkSize));
      const TemporaryFile file(content);
      const auto reader = open(file, delimiter, chunkSize);
      ASSERT_TRUE(reader);
      EXPECT_EQ(readAll(*reader), expected);
      EXPECT_TRUE(reader->atEof());
      EXPECT_EQ(reader->nextLine(), std::nullopt);
    }
  }
}

// Lines of every length up to a few chunks, read with small chunks, so that the delimiter falls on every
// position relative to a chunk boundary.
TEST(StreamReaderTest, FindsDelimitersSplitAcrossChunks) {
  std::string content;
  Lines expected;
  for (int length = 0; length < 40; ++length) {
    const std::string line(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
    content += line + "\r\n";
    expected.emplace_back(line);
  }
  expected.emplace_back(std::nullopt);
  const TemporaryFile file(content);
  for (const std::int64_t chunkSize : {1, 2, 3, 5, 7, 16}) {
    SCOPED_TRACE(chunkSize);
    const auto reader = open(file, "\r\n", chunkSize);
    EXPECT_EQ(readAll(*reader), expected);
  }
}

// Lines far longer than a chunk, beside short ones, so that the buffer grows, and moves what it holds
// to its front, with lines at every stage of their way through it. A one-byte delimiter and one of two
// bytes take different ways through the reader.
TEST(StreamReaderTest, LinesLongerThanManyChunks) {
  for (const std::string delimiter : {"\r\n", "\n"}) {
    std::string content;
    Lines expected;
    for (const std::size_t length : {5000U, 1U, 70000U, 0U, 3U, 131072U, 2U, 65535U, 65536U, 9U}) {
      std::string line(length, ' ');
      for (std::size_t at = 0; at < length; ++at) line[at] = static_cast<char>('a' + (at * 7 + length) % 26);
      content += line + delimiter;
      expected.emplace_back(std::move(line));
    }
    // Long lines decode as short ones do: a bad byte loses the line, a leading byte-order mark is dropped.
    content += std::string(40000, 'x') + "\xFF" + std::string(40000, 'y') + delimiter;
    expected.emplace_back(std::nullopt);
    content += "\xEF\xBB\xBF" + std::string(90000, 'z') + delimiter;
    expected.emplace_back(std::string(90000, 'z'));
    content += "tail";
    expected.emplace_back("tail");
    const TemporaryFile file(content);
    for (const std::int64_t chunkSize : {std::int64_t{7}, std::int64_t{4096}, std::int64_t{65536}, std::int64_t{1} << 62}) {
      SCOPED_TRACE(testing::PrintToString(delimiter) + ", chunk size " + std::to_string(chunkSize));
      EXPECT_EQ(readAll(*open(file, delimiter, chunkSize)), expected);
    }
  }
}

// Texts of few distinct bytes, so that delimiters, near-delimiters and long runs without either all
// occur, split at every kind of chunk boundary and checked against a plain split of the same text.
TEST(StreamReaderTest, AgreesWithAPlainSplitOnRandomTexts) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 60; ++round) {
    const std::string delimiter = round % 3 == 0 ? "\n" : round % 3 == 1 ? "\r\n" : "abab";
    const std::string alphabet = round % 2 == 0 ? "ab\r\n" : "aaaaaaaab\n";
    std::string content(std::uniform_int_distribution<std::size_t>(0, 20000)(random), ' ');
    for (char& byte : content) byte = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];

    Lines expected;
    std::size_t from = 0;
    for (std::size_t at; (at = content.find(delimiter, from)) != std::string::npos; from = at + delimiter.size())
      expected.emplace_back(content.substr(from, at - from));
    if (from < content.size()) expected.emplace_back(content.substr(from));
    if (from == content.size()) expected.emplace_back(std::nullopt);

    const TemporaryFile file(content);
    const std::int64_t chunkSize = std::int64_t{1} << std::uniform_int_distribution<int>(0, 14)(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", chunk size " + std::to_string(chunkSize));
    const auto reader = open(file, delimiter, chunkSize);
    Lines lines;
    while (!reader->atEof() && lines.size() <= content.size()) lines.push_back(reader->nextLine());
    EXPECT_EQ(lines, expected);
  }
}

// Plain ASCII lines beside lines with a valid or a broken multi-byte character or a byte-order mark, at
// every place relative to chunks and to the buffer's moves: each line decodes as it would alone.
TEST(StreamReaderTest, LinesDecodeAloneAmongPlainASCII) {
  const std::string pieces[] = {"plain", "x", "", "\xC3\xA9", "\xFF", "\xEF\xBB\xBF", "\xE2\x82", std::string(70, 'q')};
  std::mt19937 random(1216);
  for (const Foundation::NSStringEncoding encoding : {StringEncoding::utf8, StringEncoding::ascii}) {
    for (int round = 0; round < 30; ++round) {
      std::string content;
      Lines expected;
      const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 400)(random);
      for (std::size_t index = 0; index < count; ++index) {
        std::string line;
        for (int part = std::uniform_int_distribution<int>(0, 3)(random); part > 0; --part)
          line += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        content += line + "\n";
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
        expected.push_back(Foundation::stringFromBytes(std::span(bytes, line.size()), encoding));
      }
      expected.emplace_back(std::nullopt);
      const TemporaryFile file(content);
      const std::int64_t chunkSize = std::int64_t{1} << std::uniform_int_distribution<int>(0, 12)(random);
      SCOPED_TRACE("round " + std::to_string(round) + ", chunk size " + std::to_string(chunkSize));
      const auto reader = open(file, "\n", chunkSize, encoding);
      Lines lines;
      while (!reader->atEof() && lines.size() <= count) lines.push_back(reader->nextLine());
      EXPECT_EQ(lines, expected);
    }
  }
}

TEST(StreamReaderTest, OtherEncodingsDecodeLinesAndEncodeTheDelimiter) {
  const TemporaryFile utf16(Foundation::Data{'a', 0, '\n', 0, 0xE9, 0, '\n', 0});
  EXPECT_EQ(readAll(*open(utf16, "\n", 3, StringEncoding::utf16LittleEndian)), (Lines{"a", "\u00E9", std::nullopt}));
  const TemporaryFile latin1(Foundation::Data{'a', 0xE9, ';', 'b'});
  EXPECT_EQ(readAll(*open(latin1, ";", 2, StringEncoding::isoLatin1)), (Lines{"a\u00E9", "b"}));
}

TEST(StreamReaderTest, UndecodableLinesAreSkippedAndEndAnIteration) {
  const TemporaryFile file(std::string_view("a\n\xFF\nb\n\xFE"));
  const auto reader = open(file, "\n", 4);
  EXPECT_EQ(readAll(*reader), (Lines{"a", std::nullopt, "b", std::nullopt}));

  reader->rewind();
  std::vector<std::string> iterated;
  for (const std::string& line : *reader) iterated.push_back(line);
  EXPECT_EQ(iterated, std::vector<std::string>{"a"});
}

TEST(StreamReaderTest, IterationHandsOutEachLineWholeWhateverCameBefore) {
  // Shorter, empty, longer, not ASCII (the general way) and ASCII again, each written over the last.
  const TemporaryFile file(std::string_view("a longer first line\nab\n\n\xC3\xA9t\xC3\xA9 here\nxyz"));
  for (const std::int64_t chunkSize : {3, 4096}) {
    const auto reader = open(file, "\n", chunkSize);
    std::vector<std::string> iterated;
    for (const std::string& line : *reader) iterated.push_back(line);
    EXPECT_EQ(iterated, (std::vector<std::string>{"a longer first line", "ab", "", "\u00E9t\u00E9 here", "xyz"}));
  }
}

TEST(StreamReaderTest, RewindStartsAgainFromTheFirstLine) {
  const TemporaryFile file(std::string_view("one\ntwo\nthree"));
  const auto reader = open(file, "\n", 2);
  EXPECT_EQ(reader->nextLine(), "one");
  reader->rewind();
  EXPECT_EQ(readAll(*reader), (Lines{"one", "two", "three"}));
  reader->rewind();
  EXPECT_FALSE(reader->atEof());
  EXPECT_EQ(reader->nextLine(), "one");
}

TEST(StreamReaderTest, IteratorHandsOutTheLinesAndKeepsTheReaderAlive) {
  const TemporaryFile file(std::string_view("x\ny\nz\n"));
  auto reader = open(file, "\n", 1);
  auto iterator = reader->makeIterator();
  reader.reset();
  EXPECT_EQ(iterator.next(), "x");
  EXPECT_EQ(iterator.next(), "y");
  EXPECT_EQ(iterator.next(), "z");
  EXPECT_EQ(iterator.next(), std::nullopt);
}

TEST(StreamReaderTest, ARangeForOverAReaderJustMadeKeepsItAlive) {
  const TemporaryFile file(std::string_view("x\ny\nz\n"));
  const std::vector<std::string> expected{"x", "y", "z"};
  std::vector<std::string> iterated;
  for (const auto& line : *StreamReader::fromPath(file.path().string(), "\n", StringEncoding::utf8, 1))
    iterated.push_back(line);
  EXPECT_EQ(iterated, expected) << "fromPath";
  iterated.clear();
  for (const auto& line : *StreamReader::fromURL(file.url(), "\n", StringEncoding::utf8, 1)) iterated.push_back(line);
  EXPECT_EQ(iterated, expected) << "fromURL";
}

TEST(StreamReaderTest, ClosedReaderReturnsNothingAndTouchesNoFile) {
  const TemporaryFile file(std::string_view("a\nb\n"));
  const auto reader = open(file, "\n", 1);
  EXPECT_EQ(reader->nextLine(), "a");
  reader->close();
  EXPECT_FALSE(reader->fileHandle());
  EXPECT_EQ(reader->nextLine(), std::nullopt);
  reader->rewind();
  EXPECT_EQ(reader->nextLine(), std::nullopt);
  reader->close();
}

// Set false, the end of the file is read again: what was appended since comes out as further lines.
// Set true, nothing is read.
TEST(StreamReaderTest, AtEofCanBeSetEitherWay) {
  const TemporaryFile file(std::string_view("a\n"));
  const auto reader = open(file, "\n", 16);
  reader->setAtEof(true);
  EXPECT_TRUE(reader->atEof());
  EXPECT_EQ(reader->nextLine(), std::nullopt);
  reader->setAtEof(false);
  EXPECT_EQ(readAll(*reader), (Lines{"a", std::nullopt}));

  std::ofstream(file.path(), std::ios::binary | std::ios::app) << "b\nc";
  EXPECT_EQ(reader->nextLine(), std::nullopt) << "still at the end until told otherwise";
  reader->setAtEof(false);
  EXPECT_EQ(readAll(*reader), (Lines{"b", "c"}));
}

// Lines already read from the file but not yet handed out wait while the reader is at the end or
// without a handle, and come out once it may read again; a closed reader hands out none.
TEST(StreamReaderTest, LinesReadAheadWaitWhileTheReaderMayNotRead) {
  const TemporaryFile file(std::string_view("a\nb\nc\nd\n"));
  const auto reader = open(file, "\n", 64);
  EXPECT_EQ(reader->nextLine(), "a");
  reader->setAtEof(true);
  EXPECT_EQ(reader->nextLine(), std::nullopt);
  reader->setAtEof(false);
  EXPECT_EQ(reader->nextLine(), "b");

  const auto handle = reader->fileHandle();
  reader->setFileHandle(nullptr);
  EXPECT_EQ(reader->nextLine(), std::nullopt);
  reader->setFileHandle(handle);
  EXPECT_EQ(reader->nextLine(), "c");

  reader->close();
  EXPECT_EQ(reader->nextLine(), std::nullopt);
}

TEST(StreamReaderTest, FileHandleCanBeReplaced) {
  const TemporaryFile first(std::string_view("one\ntw"));
  const TemporaryFile second(std::string_view("o\nx\n"));
  const auto reader = open(first, "\n", 4);
  EXPECT_EQ(reader->nextLine(), "one");
  EXPECT_EQ(reader->nextLine(), "tw");
  ASSERT_TRUE(reader->atEof());

  const auto handle = Foundation::NSFileHandle::fileHandleForReadingAtPath(second.path());
  reader->setFileHandle(handle);
  reader->setAtEof(false);
  EXPECT_EQ(reader->fileHandle(), handle);
  EXPECT_EQ(readAll(*reader), (Lines{"o", "x", std::nullopt}));

  reader->rewind();
  reader->setFileHandle(nullptr);
  EXPECT_FALSE(reader->fileHandle());
  EXPECT_EQ(reader->nextLine(), std::nullopt) << "no handle: a closed reader";
  reader->setFileHandle(handle);
  EXPECT_EQ(reader->nextLine(), "o") << "the rewind went to the handle now set";
}

TEST(StreamReaderTest, ChunkSizesBelowOneReadByteByByte) {
  const TemporaryFile file(std::string_view("ab\ncd"));
  for (const std::int64_t chunkSize : {0, -5}) {
    SCOPED_TRACE(chunkSize);
    EXPECT_EQ(readAll(*open(file, "\n", chunkSize)), (Lines{"ab", "cd"}));
  }
}

TEST(StreamReaderTest, CreationFailures) {
  const auto missing = TemporaryFile::missingURL();
  EXPECT_FALSE(StreamReader::fromPath(missing.path(), "\n", StringEncoding::utf8, 16));
  try {
    (void)StreamReader::fromURL(missing, "\n", StringEncoding::utf8, 16);
    FAIL() << "no error thrown";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
  }
  const TemporaryFile file(std::string_view("a"));
  EXPECT_FALSE(StreamReader::fromURL(file.url(), "\u00E9", StringEncoding::ascii, 16)) << "no lossless form";
  EXPECT_FALSE(StreamReader::fromPath(file.path().string(), "\n", 999, 16)) << "unknown encoding";
  EXPECT_TRUE(StreamReader::fromURL(file.url(), "\n", StringEncoding::ascii, 16));
}

}  // namespace
