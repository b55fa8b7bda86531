/*
 * Tests Foundation::stringFromBytes and dataUsingEncoding, which convert between UTF-8 strings and
 * byte buffers in numbered encodings. Decoding must return nullopt rather than replace bytes that
 * are invalid, cut off or outside the encoding. Encoding must return nullopt rather than drop
 * characters the target cannot hold. An unknown encoding number gives nullopt both ways. Each
 * decoding case runs on a Data buffer and again on the same bytes as a std::string, and a sweep
 * puts one high byte at every position of many lengths.
 */
#include "Platform/Foundation/Text/StringEncoding.hpp"

#include <gtest/gtest.h>

namespace {

using Foundation::Data;
using Foundation::StringEncoding;

TEST(StringEncodingTest, DecodesBytesOrRefusesThem) {
  struct Case {
    const char* name;
    Data bytes;
    Foundation::NSStringEncoding encoding;
    std::optional<std::string> expected;
  };
  // The cases show a byte-order mark removed on decoding for UTF-8 and for UTF-16 with no stated
  // order, and NUL bytes kept. They also show the single-byte tables differing: 0x80 is the euro
  // sign in cp1252, and 0x8E is e-acute in Mac Roman. Empty input decodes to an empty string.
  const Case cases[] = {
      {"utf8", {0x61, 0xC3, 0xA9}, StringEncoding::utf8, "a\u00E9"},
      {"utf8 keeps NUL", {0x41, 0x00, 0x00}, StringEncoding::utf8, std::string("A\0\0", 3)},
      {"utf8 drops a leading mark", {0xEF, 0xBB, 0xBF, 0x41}, StringEncoding::utf8, "A"},
      {"utf8 invalid", {0x61, 0xFF}, StringEncoding::utf8, std::nullopt},
      {"utf8 cut sequence", {0x61, 0xC3}, StringEncoding::utf8, std::nullopt},
      {"ascii", {0x41, 0x0A}, StringEncoding::ascii, "A\n"},
      {"ascii high byte", {0x41, 0x80}, StringEncoding::ascii, std::nullopt},
      {"latin1", {0xE9}, StringEncoding::isoLatin1, "\u00E9"},
      {"cp1252 euro", {0x80}, StringEncoding::windowsCP1252, "\u20AC"},
      {"utf16 little endian", {0x41, 0x00, 0xE9, 0x00}, StringEncoding::utf16LittleEndian, "A\u00E9"},
      {"utf16 odd length", {0x41, 0x00, 0xE9}, StringEncoding::utf16LittleEndian, std::nullopt},
      {"utf16 with mark", {0xFF, 0xFE, 0x41, 0x00}, StringEncoding::utf16, "A"},
      {"shift-jis", {0x82, 0xA0}, StringEncoding::shiftJIS, "\u3042"},
      {"mac roman", {0x8E}, StringEncoding::macOSRoman, "\u00E9"},
      {"unknown number", {0x41}, 999, std::nullopt},
      {"empty", {}, StringEncoding::isoLatin2, ""},
  };
  for (const auto& [name, bytes, encoding, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Foundation::stringFromBytes(bytes, encoding), expected);
    // Building the string from the byte iterators keeps embedded NULs, so both overloads see the
    // same input.
    EXPECT_EQ(Foundation::stringFromBytes(std::string(bytes.begin(), bytes.end()), encoding), expected)
        << "taken as a string";
  }
}

// A byte above 0x7F is seen wherever it lies in a text of any length, by the quick ASCII test as by
// the full validation behind it.
TEST(StringEncodingTest, SeesAHighByteAtEveryPosition) {
  // Lengths around and past 64, plus every length from 1 to 24, put the high byte at the start,
  // middle and end of short and long inputs alike.
  std::vector<std::size_t> lengths{63, 64, 65, 200};
  for (std::size_t length = 1; length <= 24; ++length) lengths.push_back(length);
  for (const std::size_t length : lengths) {
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(std::to_string(length) + " bytes, high byte at " + std::to_string(at));
      Data bytes(length, 'a');
      bytes[at] = 0xFF;
      EXPECT_EQ(Foundation::stringFromBytes(bytes, StringEncoding::utf8), std::nullopt);
      EXPECT_EQ(Foundation::stringFromBytes(bytes, StringEncoding::ascii), std::nullopt);
      // With 'b' in place of the high byte the text is pure ASCII, and it must come back
      // unchanged, equal to the bytes viewed as a string.
      bytes[at] = 'b';
      EXPECT_EQ(Foundation::stringFromBytes(bytes, StringEncoding::ascii), Foundation::stringView(bytes));
    }
  }
}

TEST(StringEncodingTest, EncodesWithoutLossOrNotAtAll) {
  struct Case {
    const char* name;
    std::string text;
    Foundation::NSStringEncoding encoding;
    std::optional<Data> expected;
  };
  // UTF-16 and UTF-32 with no stated byte order write a little-endian byte-order mark, while the
  // big-endian form writes none. Text that is not valid UTF-8 cannot be encoded, not even to
  // UTF-8.
  const Case cases[] = {
      {"ascii", "\r\n", StringEncoding::ascii, Data{0x0D, 0x0A}},
      {"ascii cannot hold e-acute", "\u00E9", StringEncoding::ascii, std::nullopt},
      {"latin1", "\u00E9", StringEncoding::isoLatin1, Data{0xE9}},
      {"latin1 cannot hold the euro", "\u20AC", StringEncoding::isoLatin1, std::nullopt},
      {"cp1252 euro", "\u20AC", StringEncoding::windowsCP1252, Data{0x80}},
      {"utf8", "\u00E9", StringEncoding::utf8, Data{0xC3, 0xA9}},
      {"utf16 writes a mark", "A", StringEncoding::utf16, Data{0xFF, 0xFE, 0x41, 0x00}},
      {"utf16 big endian", "A", StringEncoding::utf16BigEndian, Data{0x00, 0x41}},
      {"utf32 writes a mark", "A", StringEncoding::utf32, Data{0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}},
      {"invalid text", "\xFF", StringEncoding::utf8, std::nullopt},
      {"unknown number", "A", 999, std::nullopt},
      {"empty", "", StringEncoding::ascii, Data{}},
  };
  for (const auto& [name, text, encoding, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Foundation::dataUsingEncoding(text, encoding), expected);
  }
}

}  // namespace
