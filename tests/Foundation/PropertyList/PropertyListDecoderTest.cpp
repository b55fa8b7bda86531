/*
 * Tests PropertyListDecoder, which reads XML or binary property lists into a CodingValue tree with
 * read and maps them onto C++ types with decode. Most binary lists are assembled by hand from
 * object bytes with the support helpers, so that every marker, size, reference and offset the
 * reader meets is chosen here. Others come from PropertyListEncoder::write, giving round trips.
 * Unreadable lists fail as dataCorrupted with a fixed description, the binary cause kept as the
 * underlying error. Values of the wrong kind fail with messages naming the type asked for and the
 * kind found.
 */
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"

#include <bit>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "tests/Foundation/Coding/CodingFixtures.hpp"
#include "tests/Foundation/PropertyList/PropertyListTestSupport.hpp"

namespace {

using Foundation::CodingValue;
using Foundation::Data;
using Foundation::DecodingError;
using Foundation::PropertyListDecoder;
using DataList = std::vector<Foundation::Data>;
using namespace PropertyListTestSupport;

// The outer description that most unreadable lists give, whatever their cause; any particular
// reason is kept only in the underlying error.
constexpr const char* kNotAList = "The given data was not a valid property list.";

// Holds what an XML reader must not take literally: a comment holding a closing tag, numeric and
// named entities, and a "$null" string, which reads as null. The expected tree below lists what
// each entry must become.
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

// The date is 86400 seconds, one day, after the reference date, matching the "start" entry of
// 2001-01-02.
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
  // Written as binary and read back, the tree must be unchanged, so both formats map onto equal
  // values.
  EXPECT_EQ(PropertyListDecoder::read(Foundation::PropertyListEncoder::write(fromXML)), expectedXMLTree());
  // A byte order mark and leading blanks before the XML are allowed.
  EXPECT_EQ(PropertyListDecoder::read(Foundation::dataFromString("\xEF\xBB\xBF \n" + std::string(kXML))), fromXML);
}

// Wraps the body in a bare plist root with no XML declaration; the body may be any text, even two
// elements.
Data xmlList(const std::string& body) { return Foundation::dataFromString("<plist version=\"1.0\">" + body + "</plist>"); }

TEST(PropertyListDecoderTest, RepeatedKeysKeepTheirFirstValue) {
  // The dictionary's references give keys first, then values: keys 1 and 1 (both "a") with values
  // 2 and 3 (integers 1 and 2), so only the first, 1, may survive.
  const auto list = binaryList({container(0xD0, {1, 1, 2, 3}), asciiString("a"), {0x10, 0x01}, {0x10, 0x02}});
  EXPECT_EQ(PropertyListDecoder::read(list), CodingValue::dictionary({{"a", CodingValue::integer(1)}}));
  const auto xml = xmlList("<dict><key>a</key><integer>1</integer><key>b</key><true/>"
                           "<key>a</key><integer>2</integer></dict>");
  // In XML the later "a" is dropped too, while "b" between the two is kept.
  EXPECT_EQ(PropertyListDecoder::read(xml),
            CodingValue::dictionary({{"a", CodingValue::integer(1)}, {"b", CodingValue::boolean(true)}}));

  // A large dictionary, whose keys are looked over for repeats otherwise than a small one's: repeated
  // at its end by a text of its own, and by the same text again.
  constexpr std::uint64_t keys = 10000;
  // The repeated key is either object keys + 1, a text of its own reading "key 4321", or object
  // 4322, the very text already used for key 4321.
  for (const std::uint64_t repeat : {keys + 1, std::uint64_t{1 + 4321}}) {
    SCOPED_TRACE(repeat);
    std::vector<std::uint64_t> refs;
    // Slot 0 is held for the dictionary, filled in last, so the key texts take indices 1 to 10000.
    std::vector<Data> objects{{}};
    CodingValue::Dictionary expected;
    for (std::uint64_t key = 0; key < keys; ++key) {
      refs.push_back(1 + key);
      objects.push_back(asciiString("key " + std::to_string(key)));
      // Each key's value is its number modulo 100, so "key 4321" must keep 21, its first value.
      expected.emplace_back("key " + std::to_string(key), CodingValue::integer(static_cast<std::int64_t>(key % 100)));
    }
    refs.push_back(repeat);
    objects.push_back(asciiString("key 4321"));
    // Values refer to the hundred integers after the extra text, from index keys + 2 on; the
    // repeated entry, the 10001st, gets 10000 % 100 = 0, which must be dropped.
    for (std::uint64_t key = 0; key <= keys; ++key) refs.push_back(keys + 2 + key % 100);
    for (std::int64_t value = 0; value < 100; ++value) objects.push_back({0x10, static_cast<std::uint8_t>(value)});
    // The dictionary marker whose low nibble says the count follows, here as a 2-byte integer of
    // 10001 entries, which the nibble could not hold.
    objects[0] = {0xDF, 0x11};
    appendBigEndian(objects[0], keys + 1, 2);
    // Every reference takes two bytes, matching the reference size passed to binaryList; indices
    // above 255 would not fit in one.
    for (const std::uint64_t ref : refs) appendBigEndian(objects[0], ref, 2);
    EXPECT_EQ(PropertyListDecoder::read(binaryList(objects, 2)), CodingValue::dictionary(expected));
  }
}

TEST(PropertyListDecoderTest, ReadsXMLNumbersAsThePlatformDoes) {
  constexpr std::uint64_t twoTo63 = std::uint64_t{1} << 63;
  // Rows show leading zeros read as decimal (010 is 10), signed hexadecimal, and integers above
  // the signed range kept as unsigned up to 2^64 - 1.
  const struct {
    const char* element;
    CodingValue value;
  } cases[] = {
      {"<integer> +12\n</integer>", CodingValue::integer(12)},
      {"<integer>010</integer>", CodingValue::integer(10)},
      {"<integer>-0x1F</integer>", CodingValue::integer(-31)},
      {"<integer>-9223372036854775808</integer>", CodingValue::integer(std::numeric_limits<std::int64_t>::min())},
      {"<integer>9223372036854775807</integer>", CodingValue::integer(std::numeric_limits<std::int64_t>::max())},
      {"<integer>9223372036854775808</integer>", CodingValue::unsignedInteger(twoTo63)},
      {"<integer>18446744073709551615</integer>", CodingValue::unsignedInteger(~std::uint64_t{0})},
      {"<real> 2.5e3 </real>", CodingValue::real(2500)},
      {"<real>-.5</real>", CodingValue::real(-0.5)},
      {"<real>7</real>", CodingValue::real(7)},
      {"<real>-inf</real>", CodingValue::real(-std::numeric_limits<double>::infinity())},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.element);
    EXPECT_EQ(PropertyListDecoder::read(xmlList(test.element)), test.value);
  }
  // Each must be refused outright, never read in part: trailing text, a fraction in an integer, a
  // bare "0x", integers one past either end of the 64-bit ranges, a comma for a decimal point.
  const char* const notNumbers[] = {
      "<integer>abc</integer>", "<integer></integer>", "<integer/>",   "<integer>12abc</integer>",
      "<integer>1.5</integer>", "<integer>0x</integer>", "<integer>18446744073709551616</integer>",
      "<integer>-9223372036854775809</integer>",         "<real>abc</real>",
      "<real></real>",          "<real>0,5</real>",      "<real>0.5abc</real>", "<real>1 2</real>",
  };
  for (const char* element : notNumbers) {
    SCOPED_TRACE(element);
    // Inside an array the bad number is met within a container, and the whole list must still be
    // refused as corrupted.
    const DecodingError error = readFailure(xmlList("<array>" + std::string(element) + "</array>"));
    EXPECT_EQ(error.caseValue(), DecodingError::Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription, kNotAList);
  }
}

TEST(PropertyListDecoderTest, ReadsXMLDatesDataAndTextsAsThePlatformDoes) {
  // 1970-01-01 lies 978307200 seconds before the reference date, and 23:59:59.25 on 2000-12-31
  // lies 0.75 s before it. Data may have blanks between its characters, and CDATA is kept as
  // written while the character reference after it becomes four UTF-8 bytes.
  const struct {
    const char* element;
    CodingValue value;
  } cases[] = {
      {"<date>1970-01-01T00:00:00Z</date>", CodingValue::date(Foundation::Date(-978307200))},
      {"<date> 2000-12-31T23:59:59.25Z </date>", CodingValue::date(Foundation::Date(-0.75))},
      {"<date>2024-02-29T12:00:00Z</date>", CodingValue::date(Foundation::Date(730900800))},
      {"<data>\n  AQI\n  D\n</data>", CodingValue::data({1, 2, 3})},
      {"<data>AQ==</data>", CodingValue::data({1})},
      {"<data/>", CodingValue::data({})},
      {"<string><![CDATA[<a>&amp;]]>&#x1F600;</string>", CodingValue::string("<a>&amp;\xF0\x9F\x98\x80")},
      {"<string/>", CodingValue::string("")},
      {"<key>$null</key>", CodingValue::null()},
      {"<false></false>", CodingValue::boolean(false)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.element);
    EXPECT_EQ(PropertyListDecoder::read(xmlList(test.element)), test.value);
  }
  // Refused: a date lacking its time or zone or having month 13, broken base64, an unknown entity,
  // an element inside a string, content in true, a key with no value or a value with no key,
  // unknown or mismatched tags, and two roots.
  const char* const refused[] = {
      "<date>2024-02-29</date>", "<date>2024-13-01T00:00:00Z</date>", "<date>2024-01-01T00:00:00</date>",
      "<data>AQ=I</data>",       "<data>A</data>",                    "<data>A*==</data>",
      "<string>a&bogus;</string>", "<string>a<b/></string>",        "<true>yes</true>",
      "<dict><key>a</key></dict>", "<dict><string>a</string></dict>", "<unknown/>",
      "<array></dict>",          "<integer>1</integer><integer>2</integer>",
  };
  for (const char* element : refused) {
    SCOPED_TRACE(element);
    EXPECT_EQ(readFailure(xmlList(element)).context().debugDescription, kNotAList);
  }
}

// Whether the value is a date of exactly these seconds, bit for bit.
testing::AssertionResult isDate(const CodingValue& value, double seconds) {
  // A value of another kind fails with "not a date" instead of dereferencing a null pointer.
  const auto* date = value.get<Foundation::Date>();
  if (date == nullptr) return testing::AssertionFailure() << "not a date";
  const double read = date->timeIntervalSinceReferenceDate();
  // Comparing bit patterns demands the exact stored double with no tolerance, so any rounding on
  // the way fails here.
  if (std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(seconds)) return testing::AssertionSuccess();
  // Seventeen significant digits tell any two doubles apart in the failure message.
  return testing::AssertionFailure() << std::setprecision(17) << read << " s in place of " << seconds << " s";
}

// A binary date is the 8-byte double of seconds since 2001 that the list stores, whatever its size or
// sign; written here as raw bytes, in a dictionary after a repeated key and shared with an array, so
// that each date read must be that object's.
TEST(PropertyListDecoderTest, ReadsBinaryDatesAsStored) {
  // Each date is also written in XML to the fraction its double needs; the XML row must land on
  // the identical double.
  const struct {
    const char* name;
    double seconds;
    const char* xml;
  } dates[] = {
      {"distantPast", -63114076800, "0000-12-30T00:00:00Z"},
      {"year 1", -63113904000, "0001-01-01T00:00:00Z"},
      {"distantFuture", 63113904000, "4001-01-01T00:00:00Z"},
      {"year 9999", 252423993599, "9999-12-31T23:59:59Z"},
      {"2^31 s", 2147483648, "2069-01-19T03:14:08Z"},
      {"-2^31 s", -2147483648, "1932-12-13T20:45:52Z"},
      {"-1.5 s", -1.5, "2000-12-31T23:59:58.5Z"},
      {"-0.5 s", -0.5, "2000-12-31T23:59:59.5Z"},
      {"a fraction before 2001", -50068799.75, "1999-06-01T12:00:00.25Z"},
      {"a fraction finer than microseconds", 303949650.38544798, "2010-08-19T22:27:30.385448Z"},
      {"tenths, which no double holds exactly", 1.7, "2001-01-01T00:00:01.7Z"},
  };
  for (const auto& date : dates) {
    SCOPED_TRACE(date.name);
    // The date marker, then the 8-byte big-endian double, carrying the full range and fraction
    // unchanged.
    Data dateObject{0x33};
    appendBigEndian(dateObject, std::bit_cast<std::uint64_t>(date.seconds), 8);
    // [{"a": 1, "a": 1, "d": date}, date]
    const Data list = binaryList({container(0xA0, {1, 5}), container(0xD0, {2, 2, 3, 4, 4, 5}), asciiString("a"),
                                  asciiString("d"), {0x10, 0x01}, dateObject});
    const CodingValue read = PropertyListDecoder::read(list);
    const auto* elements = read.get<CodingValue::Array>();
    // Asserted so that the element accesses below never run on a tree of another shape.
    ASSERT_TRUE(elements != nullptr && elements->size() == 2 && (*elements)[0].find("d") != nullptr);
    EXPECT_TRUE(isDate(*(*elements)[0].find("d"), date.seconds));
    EXPECT_TRUE(isDate((*elements)[1], date.seconds));
    // An encoder round trip must keep every date exactly, those far from 2001 included.
    const CodingValue again = PropertyListDecoder::read(Foundation::PropertyListEncoder::write(read));
    EXPECT_EQ(again, read);
    EXPECT_TRUE(isDate((*again.get<CodingValue::Array>())[1], date.seconds));
    // For example 1.7 s, which no double holds exactly, must read from XML to the same double that
    // the literal 1.7 gives.
    EXPECT_TRUE(isDate(PropertyListDecoder::read(xmlList("<date>" + std::string(date.xml) + "</date>")), date.seconds));
  }
}

TEST(PropertyListDecoderTest, ReadsIntegersFrom2To63AsUnsigned) {
  constexpr std::uint64_t twoTo63 = std::uint64_t{1} << 63;
  // Marker 0x14 is a 16-byte integer; its upper 8 bytes are zero and its lower 8 hold 2^63, which
  // fits only as unsigned.
  Data sixteenBytes{0x14, 0, 0, 0, 0, 0, 0, 0, 0};
  appendBigEndian(sixteenBytes, twoTo63, 8);
  Data eightBytes{0x13};
  // The same 8 bytes under the 8-byte marker 0x13 are signed, so 2^63's bit pattern reads as the
  // minimum int64.
  appendBigEndian(eightBytes, twoTo63, 8);
  EXPECT_EQ(PropertyListDecoder::read(binaryList({sixteenBytes})), CodingValue::unsignedInteger(twoTo63));
  EXPECT_EQ(PropertyListDecoder::read(binaryList({eightBytes})),
            CodingValue::integer(std::numeric_limits<std::int64_t>::min()));
  // Into a floating-point field, as the platform reads them.
  const PropertyListDecoder decoder;
  // 2^63 is exactly 9.223372036854775808e18 as a double; 2^64 - 1 has no double and must round to
  // 2^64.
  EXPECT_EQ(decoder.decode<double>(binaryList({sixteenBytes})), 9.223372036854775808e18);
  EXPECT_EQ(decoder.decode<double>(xmlList("<integer>18446744073709551615</integer>")), 0x1p64);
}

TEST(PropertyListDecoderTest, RefusesWhatIsNoPropertyList) {
  // A one-element array from the encoder, damaged two ways below.
  const Data valid = Foundation::PropertyListEncoder::write(CodingValue::array({CodingValue::integer(1)}));
  // Dropping the last byte cuts the list's end short.
  Data truncated(valid.begin(), valid.end() - 1);
  Data lyingOffsets = valid;
  lyingOffsets[lyingOffsets.size() - 1] = 0xF0;  // the offset table past the end

  // Arrays inside one another, each referring to the next; and a pyramid of arrays that each refer
  // twice to the one below, 2^40 elements once expanded.
  std::vector<Data> deep;
  // Each array refers to the next index, a chain of 600 arrays ending in a boolean; two-byte
  // references are needed since indices pass 255.
  for (std::uint64_t index = 0; index < 600; ++index) deep.push_back(container(0xA0, {index + 1}, 2));
  deep.push_back({0x09});
  std::vector<Data> pyramid;
  // Each array lists the next one twice, so 40 levels expand to 2^40 references to the last
  // object; the reader must refuse instead of expanding them.
  for (std::uint64_t index = 0; index < 40; ++index) pyramid.push_back(container(0xA0, {index + 1, index + 1}));
  pyramid.push_back({0x09});
  std::string deepXML = "<plist>";
  // Opened 100,000 times and never closed; either way the generic description is expected.
  for (int index = 0; index < 100000; ++index) deepXML += "<array>";

  struct Case {
    const char* name;
    Data data;
    // Defaults to the generic description; only the two OpenStep-looking texts, whitespace alone
    // among them, give their own.
    std::string description = kNotAList;
  };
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
      {"XML referring to NUL", Foundation::dataFromString("<plist><string>a&#x0;b</string></plist>")},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const DecodingError error = readFailure(test.data);
    EXPECT_EQ(error.caseValue(), DecodingError::Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription, test.description);
    // Each of these fails at the root, so its coding path is empty.
    EXPECT_TRUE(error.context().codingPath.empty());
  }
}

// Binary objects as the property-list library reads them, whose reading the decoder keeps: what it
// makes of each, and what it refuses ("cannot be read"), unless the list's shape is at fault first.
TEST(PropertyListDecoderTest, ReadsBinaryObjectsAsTheLibraryDoes) {
  // The count goes in the marker's low four bits, so this builds only short texts, as every use
  // here is.
  const auto utf16 = [](std::initializer_list<std::uint16_t> units) {
    Data object{static_cast<std::uint8_t>(0x60 | units.size())};
    for (const std::uint16_t unit : units) appendBigEndian(object, unit, 2);
    return object;
  };
  // A UID is expected as a one-entry dictionary under "CF$UID".
  const auto uid = [](std::uint64_t number) {
    return CodingValue::dictionary({{"CF$UID", CodingValue::integer(static_cast<std::int64_t>(number))}});
  };
  // Marker 0x14 and sixteen 0xFF bytes: the lower eight give 2^64 - 1, kept as unsigned.
  Data sixteenOnes(17, 0xFF);
  sixteenOnes[0] = 0x14;
  // The upper eight bytes are not zero, yet the row expects only the lower eight, 7.
  Data sixteenWithHighBits{0x14, 0x12, 0, 0, 0, 0, 0, 0, 0};
  appendBigEndian(sixteenWithHighBits, 7, 8);
  // A 16-byte UID whose upper 8 bytes are 1 to 8 and whose lower 8 hold 0xFFFFFFFF; only the lower
  // part is kept.
  Data uidOf16Bytes{0x8F, 1, 2, 3, 4, 5, 6, 7, 8};
  appendBigEndian(uidOf16Bytes, 0xFFFFFFFF, 8);
  const struct {
    const char* name;
    std::vector<Data> objects;
    CodingValue value;
  } reads[] = {
      {"false", {{0x08}}, CodingValue::boolean(false)},
      {"an integer of 4 bytes, unsigned", {{0x12, 0xFF, 0xFF, 0xFF, 0xFF}}, CodingValue::integer(0xFFFFFFFF)},
      {"an integer of 8 bytes, signed", {Data{0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}}, CodingValue::integer(-2)},
      {"an integer of 16 bytes, unsigned", {sixteenOnes}, CodingValue::unsignedInteger(~std::uint64_t{0})},
      {"an integer of 16 bytes, by its lower 8", {sixteenWithHighBits}, CodingValue::integer(7)},
      {"a real of 4 bytes", {{0x22, 0x3F, 0xC0, 0, 0}}, CodingValue::real(1.5)},
      {"a surrogate pair", {utf16({0xD83D, 0xDE00})}, CodingValue::string("\xF0\x9F\x98\x80")},
      {"a lead waiting over a unit for its trail", {utf16({0xD800, 0x41, 0xDC00})}, CodingValue::string("A\xF0\x90\x80\x80")},
      {"a lead met while another waits, dropping both", {utf16({0xD800, 0xD801, 0xD802, 0xDC03})}, CodingValue::string("\xF0\x90\xA0\x83")},
      {"surrogates alone, dropped", {utf16({0xDC00, 0x42, 0xD800})}, CodingValue::string("B")},
      {"\"$null\" in UTF-16", {utf16({'$', 'n', 'u', 'l', 'l'})}, CodingValue::null()},
      {"a key in UTF-16", {container(0xD0, {1, 2}), utf16({0xE9}), {0x09}},
       CodingValue::dictionary({{"\xC3\xA9", CodingValue::boolean(true)}})},
      {"a set, as an array", {container(0xC0, {1, 1}), {0x09}},
       CodingValue::array({CodingValue::boolean(true), CodingValue::boolean(true)})},
      {"a UID of 3 bytes", {{0x82, 1, 2, 3}}, uid(0x010203)},
      {"a UID of 16 bytes, by its lower 8", {uidOf16Bytes}, uid(0xFFFFFFFF)},
  };
  for (const auto& test : reads) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(PropertyListDecoder::read(binaryList(test.objects)), test.value);
  }

  // Byte 7 is the header's last version digit, turning version 00 into 01, which must be refused.
  Data version01 = binaryList({{0x09}});
  version01[7] = '1';
  const struct {
    const char* name;
    Data data;
    const char* reason;
  } refused[] = {
      {"null", binaryList({{0x00}}), "The binary property list cannot be read."},
      {"fill", binaryList({container(0xA0, {1}), {0x0F}}), "The binary property list cannot be read."},
      {"an integer of 32 bytes", binaryList({Data(33, 0x15)}), "The binary property list cannot be read."},
      {"a real of 2 bytes", binaryList({{0x21, 0x3F, 0xC0}}), "The binary property list cannot be read."},
      {"a date of 4 bytes", binaryList({{0x32, 0, 0, 0, 0}}), "The binary property list cannot be read."},
      {"an integer running into the offsets", binaryList({{0x13, 0, 0}}), "The binary property list cannot be read."},
      {"an empty UTF-16 text", binaryList({{0x60}}), "The binary property list cannot be read."},
      {"marker 0x7", binaryList({{0x70}}), "The binary property list cannot be read."},
      {"marker 0x9", binaryList({{0x90}}), "The binary property list cannot be read."},
      {"marker 0xB", binaryList({container(0xB0, {1}), {0x09}}), "The binary property list cannot be read."},
      {"marker 0xE", binaryList({{0xE0}}), "The binary property list cannot be read."},
      {"a key that is no text", binaryList({container(0xD0, {1, 2}), {0x10, 1}, {0x09}}), "The binary property list cannot be read."},
      {"a UID of 2^32", binaryList({{0x87, 0, 0, 0, 1, 0, 0, 0, 0}}), "The binary property list cannot be read."},
      {"version 01", version01, "The binary property list cannot be read."},
      {"an unknown marker and a reference past the last object", binaryList({container(0xA0, {1, 5}), {0x70}}),
       "A reference points past the last object."},
      {"a key that is no text inside a cycle", binaryList({container(0xD0, {0, 0})}), "The property list refers to itself."},
  };
  // A reference past the end or a cycle is reported before an unknown marker or a key of the wrong
  // kind, as the last two rows expect.
  for (const auto& test : refused) {
    SCOPED_TRACE(test.name);
    const DecodingError error = readFailure(test.data);
    EXPECT_EQ(error.context().debugDescription, kNotAList);
    // Asserted so what() is never called through a null pointer.
    ASSERT_NE(error.context().underlyingError, nullptr);
    EXPECT_STREQ(error.context().underlyingError->what(), test.reason);
  }
}

TEST(PropertyListDecoderTest, ReadsTextsHoldingNulWhole) {
  // Built with an explicit length so the NUL stays in the string.
  const std::string nulKey("a\0b", 3);
  // Written by hand: a key, and the same text uniqued as a value, in ASCII.
  EXPECT_EQ(PropertyListDecoder::read(binaryList({container(0xD0, {1, 1}), asciiString(nulKey)})),
            CodingValue::dictionary({{nulKey, CodingValue::string(nulKey)}}));
  // An integer whose bytes are the end of such a text reads its own bytes, NUL included.
  Data overlapping = binaryList({container(0xA0, {1, 2}), asciiString(std::string("a\x10\0", 3)), {0x10, 0x07}});
  // This is the last one-byte offset entry before the 32-byte trailer, the integer's. Eight header
  // bytes, the array's marker and two references, then the text's marker and "a" bring the offset
  // to the 0x10 byte, whose next byte is the NUL, read as the one-byte integer 0.
  overlapping[overlapping.size() - 32 - 4 + 3] = 8 + 3 + 2;  // the integer's offset: into the text
  EXPECT_EQ(PropertyListDecoder::read(overlapping),
            CodingValue::array({CodingValue::string(std::string("a\x10\0", 3)), CodingValue::integer(0)}));
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"ASCII", std::string("a\0b", 3)},
      {"only NUL", std::string(1, '\0')},
      {"NUL at either end", std::string("\0mid\0", 5)},
      {"UTF-16", std::string("caf\xC3\xA9\0\xF0\x9F\x9A\x80\0", 11)},
      {"\"$null\" and NUL", std::string("$null\0", 6)},
      {"long", std::string(40, '\0') + "x"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The text stands as a key, as an array element beside a plain text, and inside another value,
    // so NUL must survive wherever a text is stored.
    const auto tree = CodingValue::dictionary({
        {test.text, CodingValue::array({CodingValue::string(test.text), CodingValue::string("plain")})},
        {"other", CodingValue::string(test.text + "2")},
    });
    const Data list = Foundation::PropertyListEncoder::write(tree);
    EXPECT_EQ(PropertyListDecoder::read(list), tree);
    // Decoded into strings as well, each of which must keep its full length past the NUL.
    EXPECT_EQ(PropertyListDecoder().decode<std::vector<std::string>>(
                  Foundation::PropertyListEncoder::write(CodingValue::array({CodingValue::string(test.text)}))),
              (std::vector<std::string>{test.text}));
  }
}

TEST(PropertyListDecoderTest, DataReadsBackAsDataAndOtherKindsAreMismatches) {
  // An empty value, one zero byte and ordinary bytes, each written twice so that two equal Data
  // values sit in one list.
  const Foundation::Data values[] = {{}, {0}, {1, 2, 3, 255}};
  for (const auto& bytes : values) {
    SCOPED_TRACE(bytes.size());
    const auto list = Foundation::PropertyListEncoder().encode(DataList{bytes, bytes});
    EXPECT_EQ(PropertyListDecoder().decode<DataList>(list), (DataList{bytes, bytes}));
  }
  const auto xml = xmlList("<array><data>AQID/w==</data></array>");
  // The XML text must decode to the same four bytes as the last row above.
  EXPECT_EQ(PropertyListDecoder().decode<DataList>(xml), (DataList{{1, 2, 3, 255}}));
  struct Case {
    CodingValue stored;
    DecodingError::Case expected;
    const char* description;
  };
  // Only data reads as Data: an array of integers and a text are mismatches, and null is a missing
  // value.
  const Case cases[] = {
      {CodingValue::array({CodingValue::integer(1)}), DecodingError::Case::typeMismatch,
       "Expected to decode Data but found an array instead."},
      {CodingValue::string("AQID"), DecodingError::Case::typeMismatch, "Expected to decode Data but found a string instead."},
      {CodingValue::null(), DecodingError::Case::valueNotFound, "Cannot get value of type Data -- found null value instead"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.description);
    try {
      (void)PropertyListDecoder().decode<DataList>(
          Foundation::PropertyListEncoder::write(CodingValue::array({test.stored})));
      ADD_FAILURE() << "decoded";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.caseValue(), test.expected);
      EXPECT_EQ(error.context().debugDescription, test.description);
      // The failure lies in element 0 of the outer array, so the path holds that one index.
      EXPECT_EQ(error.context().codingPath.size(), 1u);
    }
  }
}

TEST(PropertyListDecoderTest, ReadsNestingUpToItsLimit) {
  std::vector<Data> objects;
  // maximumDepth - 1 arrays, each holding the next, end in an empty one, so they nest exactly
  // maximumDepth deep and must still be read; two-byte references keep indices above 255.
  for (std::uint64_t index = 0; index + 1 < PropertyListDecoder::maximumDepth; ++index) {
    objects.push_back(container(0xA0, {index + 1}, 2));
  }
  objects.push_back(container(0xA0, {}, 2));
  EXPECT_NO_THROW((void)PropertyListDecoder::read(binaryList(objects, 2)));
  std::string xml = "<plist>";
  // The XML form nests maximumDepth arrays likewise.
  for (std::size_t index = 0; index < PropertyListDecoder::maximumDepth; ++index) xml += "<array>";
  for (std::size_t index = 0; index < PropertyListDecoder::maximumDepth; ++index) xml += "</array>";
  EXPECT_NO_THROW((void)PropertyListDecoder::read(Foundation::dataFromString(xml + "</plist>")));
}

TEST(PropertyListDecoderTest, ReportsValueErrorsInItsOwnWords) {
  const auto encode = [](CodingValue tree) { return Foundation::PropertyListEncoder::write(tree); };
  struct Case {
    const char* name;
    DecodingError error;
    DecodingError::Case expected;
    const char* description;
  };
  // Returns the error a decode throws; a decode that succeeds throws logic_error instead, failing
  // the test while the table is built.
  const auto failure = [](auto&& decode) -> DecodingError {
    try {
      decode();
    } catch (const DecodingError& error) {
      return error;
    }
    throw std::logic_error("decoding succeeded");
  };
  const PropertyListDecoder decoder;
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

TEST(PropertyListDecoderTest, AnIntegerThatDoesNotFitIsAParsedNumberInTheMessage) {
  struct Case {
    CodingValue stored;
    std::string (*decode)(const Data&);
    const char* description;
  };
  // The outer lambda takes a sample value only for its type; the inner one captures nothing, so it
  // converts to the function pointer a Case stores, one per element type.
  const auto failure = [](auto read) {
    return [](const Data& data) -> std::string {
      try {
        (void)PropertyListDecoder().decode<std::vector<decltype(read)>>(data);
      } catch (const DecodingError& error) {
        return error.context().debugDescription + " at " + Foundation::description(error.context().codingPath);
      }
      return "decoded";
    };
  };
  const std::string atFirst = " at [_CodingKey(stringValue: \"Index 0\", intValue: 0)]";
  const Case cases[] = {
      {CodingValue::integer(128), failure(std::int8_t{}), "Parsed property list number <128> does not fit in Int8."},
      {CodingValue::integer(-1), failure(std::uint32_t{}), "Parsed property list number <-1> does not fit in UInt32."},
      {CodingValue::unsignedInteger(std::uint64_t{1} << 63), failure(std::int64_t{}),
       "Parsed property list number <9223372036854775808> does not fit in Int."},
  };
  for (const Case& test : cases) {
    const CodingValue list = CodingValue::array({test.stored});
    std::string xml = "<plist><array><integer>";
    // get<std::int64_t> gives null for an unsigned value, which then prints through the unsigned
    // branch, so 2^63 appears as 9223372036854775808.
    xml += test.stored.get<std::int64_t>() ? std::to_string(*test.stored.get<std::int64_t>())
                                           : std::to_string(*test.stored.get<std::uint64_t>());
    xml += "</integer></array></plist>";
    SCOPED_TRACE(xml);
    // The same number, from the encoder and as XML text, must fail with the identical message and
    // path.
    EXPECT_EQ(test.decode(Foundation::PropertyListEncoder::write(list)), test.description + atFirst);
    EXPECT_EQ(test.decode(Foundation::dataFromString(xml)), test.description + atFirst);
  }
}

}  // namespace
