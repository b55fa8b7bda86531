/*
 * Checks PropertyListDecoder::read and typed decode. An XML list and its binary re-encoding must
 * give the same CodingValue tree, and a repeated dictionary key keeps its first value. Malformed
 * or hostile input must fail with dataCorrupted and a fixed message, while nesting exactly at
 * maximumDepth must still read. Typed decode must report mismatches in its own words. The encoder
 * never writes cycles, shared containers or wrong counts, so those inputs are built by hand with
 * binaryList, container and asciiString, and readFailure and the local failure lambda turn each
 * expected throw into a value the test can inspect.
 */
#include "Platform/Foundation/PropertyListDecoder.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/PropertyListEncoder.hpp"
#include "tests/Foundation/CodingFixtures.hpp"
#include "tests/Foundation/PropertyListTestSupport.hpp"

namespace {

using Foundation::CodingValue;
using Foundation::Data;
using Foundation::DecodingError;
using Foundation::PropertyListDecoder;
using namespace PropertyListTestSupport;

// The debugDescription every corrupt-data case expects unless its Case names another.
constexpr const char* kNotAList = "The given data was not a valid property list.";

// The XML holds what the reader must handle: a comment containing a closing tag it must not act
// on, a numeric character reference and named entities, a negative integer, a date, base64 data,
// and a "$null" string inside an array.
const char* const kXML = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment with </dict> in it -->
<dict>
  <key>name</key><string>caf&#233; &lt;1&gt;</string>
  <key>orbit</key><integer>-12</integer>
  <key>ratio</key><real>0.25</real>
  <key>up</key><true/>
  <key>start</key><date>2001-01-02T00:00:00Z</date>
  <key>bytes</key><data>AQID</data>
  <key>list</key><array><integer>1</integer><string>$null</string></array>
</dict>
</plist>
)";

// The entity text becomes UTF-8, the base64 becomes bytes 1, 2, 3, the date becomes Date(86400),
// one day in seconds after the Date's zero point, and the "$null" string becomes null.
CodingValue expectedXMLTree() {
  return CodingValue::dictionary({
      {"name", CodingValue::string("caf\xC3\xA9 <1>")},
      {"orbit", CodingValue::integer(-12)},
      {"ratio", CodingValue::real(0.25)},
      {"up", CodingValue::boolean(true)},
      {"start", CodingValue::date(Foundation::Date(86400))},
      {"bytes", CodingValue::data({1, 2, 3})},
      {"list", CodingValue::array({CodingValue::integer(1), CodingValue::null()})},
  });
}

TEST(PropertyListDecoderTest, ReadsXMLAndBinaryToTheSameTree) {
  const auto fromXML = PropertyListDecoder::read(Foundation::dataFromString(kXML));
  EXPECT_EQ(fromXML, expectedXMLTree());
  // Writing the XML tree as binary and reading it back must give the same tree, so both readers
  // produce one CodingValue form.
  EXPECT_EQ(PropertyListDecoder::read(Foundation::PropertyListEncoder::write(fromXML)), expectedXMLTree());
  // A byte order mark and leading blanks before the XML are allowed.
  EXPECT_EQ(PropertyListDecoder::read(Foundation::dataFromString("\xEF\xBB\xBF \n" + std::string(kXML))), fromXML);
}

TEST(PropertyListDecoderTest, RepeatedKeysKeepTheirFirstValue) {
  // Object 0 is a dictionary whose two keys both refer to object 1, the string "a", with values in
  // objects 2 and 3 holding the one-byte integers 1 and 2; only the first value survives.
  const auto list = binaryList({container(0xD0, {1, 1, 2, 3}), asciiString("a"), {0x10, 0x01}, {0x10, 0x02}});
  EXPECT_EQ(PropertyListDecoder::read(list), CodingValue::dictionary({{"a", CodingValue::integer(1)}}));
}

TEST(PropertyListDecoderTest, RefusesWhatIsNoPropertyList) {
  const Data valid = Foundation::PropertyListEncoder::write(CodingValue::array({CodingValue::integer(1)}));
  // Dropping the final byte shortens the trailer, so its fields can no longer be read at their
  // fixed places from the end.
  Data truncated(valid.begin(), valid.end() - 1);
  Data lyingOffsets = valid;
  lyingOffsets[lyingOffsets.size() - 1] = 0xF0;  // the offset table past the end

  // Arrays inside one another, each referring to the next; and a pyramid of arrays that each refer
  // twice to the one below, 2^40 elements once expanded.
  std::vector<Data> deep;
  // Each of the 600 arrays holds one two-byte reference to the next, and a final true ends the
  // chain, so nesting depth is the only thing wrong with this list.
  for (std::uint64_t index = 0; index < 600; ++index) deep.push_back(container(0xA0, {index + 1}, 2));
  deep.push_back({0x09});
  std::vector<Data> pyramid;
  for (std::uint64_t index = 0; index < 40; ++index) pyramid.push_back(container(0xA0, {index + 1, index + 1}));
  pyramid.push_back({0x09});
  std::string deepXML = "<plist>";
  // The 100,000 opening tags are never closed, and the case expects only the generic message.
  for (int index = 0; index < 100000; ++index) deepXML += "<array>";

  struct Case {
    const char* name;
    Data data;
    // The default member initializer lets most cases give just a name and data.
    std::string description = kNotAList;
  };
  // Blank-only input and brace text, being neither binary nor XML, get the openStep message
  // instead of the generic one. In "a count beyond the data", the array marker's low bits are all
  // set, so an eight-byte integer count follows that is far larger than the object's ten bytes.
  const Case cases[] = {
      {"empty", {}},
      {"OpenStep text", Foundation::dataFromString("{ a = b; }"), "The openStep format is unsupported on this platform."},
      {"blanks only", Foundation::dataFromString("  \n"), "The openStep format is unsupported on this platform."},
      {"truncated", truncated},
      {"offsets past the end", lyingOffsets},
      {"binary garbage", Foundation::dataFromString("bplist00" + std::string(40, '\xFF'))},
      {"broken XML", Foundation::dataFromString("<plist><dict><key>a</key>")},
      {"an array holding itself", binaryList({container(0xA0, {0})})},
      {"a count beyond the data", binaryList({{0xAF, 0x13, 0x10, 0, 0, 0, 0, 0, 0, 0}})},
      {"a reference past the last object", binaryList({container(0xA0, {7})})},
      {"600 arrays deep", binaryList(deep, 2)},
      {"2^40 elements from 41 objects", binaryList(pyramid)},
      {"100,000 XML elements deep", Foundation::dataFromString(deepXML)},
      {"a key holding NUL", binaryList({container(0xD0, {1, 2}), asciiString(std::string("a\0b", 3)), {0x09}})},
      {"XML referring to NUL", Foundation::dataFromString("<plist><string>a&#x0;b</string></plist>")},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const DecodingError error = readFailure(test.data);
    // Every case must fail as dataCorrupted with an empty coding path, because each fails while
    // reading the list, before any typed value is decoded.
    EXPECT_EQ(error.caseValue(), DecodingError::Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription, test.description);
    EXPECT_TRUE(error.context().codingPath.empty());
  }
}

TEST(PropertyListDecoderTest, ReadsNestingUpToItsLimit) {
  std::vector<Data> objects;
  // maximumDepth - 1 arrays each refer to the next, and a last empty array closes the chain, so
  // the nesting is exactly maximumDepth arrays. The XML nests the same count of tags and closes
  // them all, and both must read, so the limit includes this depth.
  for (std::uint64_t index = 0; index + 1 < PropertyListDecoder::maximumDepth; ++index) {
    objects.push_back(container(0xA0, {index + 1}, 2));
  }
  objects.push_back(container(0xA0, {}, 2));
  EXPECT_NO_THROW((void)PropertyListDecoder::read(binaryList(objects, 2)));
  std::string xml = "<plist>";
  for (std::size_t index = 0; index < PropertyListDecoder::maximumDepth; ++index) xml += "<array>";
  for (std::size_t index = 0; index < PropertyListDecoder::maximumDepth; ++index) xml += "</array>";
  EXPECT_NO_THROW((void)PropertyListDecoder::read(Foundation::dataFromString(xml + "</plist>")));
}

TEST(PropertyListDecoderTest, ReportsValueErrorsInItsOwnWords) {
  // Each encode writes a CodingValue as a valid binary list, so the errors below come from typed
  // decoding, not from parsing.
  const auto encode = [](CodingValue tree) { return Foundation::PropertyListEncoder::write(tree); };
  struct Case {
    const char* name;
    DecodingError error;
    DecodingError::Case expected;
    const char* description;
  };
  // Returns the DecodingError that decode throws; if decode finishes without one, logic_error is
  // thrown while the cases array is built, failing the test.
  const auto failure = [](auto&& decode) -> DecodingError {
    try {
      decode();
    } catch (const DecodingError& error) {
      return error;
    }
    throw std::logic_error("decoding succeeded");
  };
  const PropertyListDecoder decoder;
  // The expected messages name types as Dictionary<String, Any>, String and Int rather than by
  // their C++ names. A "$null" string counts as a missing value (valueNotFound), and 2.5 is
  // refused as an integer with dataCorrupted instead of being cut to 2.
  const Case cases[] = {
      {"an array for a dictionary",
       failure([&] { (void)decoder.decode<CodingFixtures::Pass>(encode(CodingValue::array())); }),
       DecodingError::Case::typeMismatch, "Expected to decode Dictionary<String, Any> but found an array instead."},
      {"a real for a text",
       failure([&] { (void)decoder.decode<std::string>(encode(CodingValue::real(1.5))); }),
       DecodingError::Case::typeMismatch, "Expected to decode String but found a real number instead."},
      {"$null for a text",
       failure([&] { (void)decoder.decode<std::string>(encode(CodingValue::string("$null"))); }),
       DecodingError::Case::valueNotFound, "Cannot get value of type String -- found null value instead"},
      {"a fraction for an integer",
       failure([&] { (void)decoder.decode<std::int64_t>(encode(CodingValue::real(2.5))); }),
       DecodingError::Case::dataCorrupted, "Property list number <2.5> does not fit in Int."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.error.caseValue(), test.expected);
    EXPECT_EQ(test.error.context().debugDescription, test.description);
  }
  // An integer is read where a real is asked for.
  EXPECT_EQ(decoder.decode<double>(encode(CodingValue::integer(3))), 3.0);
}

}  // namespace
