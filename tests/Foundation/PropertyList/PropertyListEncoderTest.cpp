/*
 * Checks that PropertyListEncoder::write turns a CodingValue tree into binary property-list bytes.
 * Whole lists are compared byte for byte, and each scalar is checked alone in its shortest form.
 * Other tests cover equal scalars sharing one object, escaped counts, and reference and offset
 * widths scaled to the object count. Codable fixtures must survive an encode/decode round trip.
 * Expected bytes are hex text matched against hex of the output, and objectBytes cuts away the
 * 8-byte header, the offset table and the trailer so a scalar's own bytes can be matched by
 * themselves.
 */
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "tests/Foundation/Coding/CodingFixtures.hpp"
#include "tests/Foundation/PropertyList/PropertyListTestSupport.hpp"

namespace {

using Foundation::CodingValue;
using Foundation::PropertyListEncoder;
using PropertyListTestSupport::hex;

// Takes the entries by value and moves them into CodingValue::dictionary, so the cases below can
// nest dictionaries as brace lists.
CodingValue dictionary(std::vector<std::pair<std::string, CodingValue>> entries) {
  return CodingValue::dictionary(std::move(entries));
}

// Hex written in groups for reading, without its spaces.
std::string compact(std::string hexText) {
  std::erase(hexText, ' ');
  return hexText;
}

// The bytes of the objects of a list, between the header and the offset table.
std::string objectBytes(const Foundation::Data& list) {
  std::uint64_t table = 0;
  // The last eight bytes of a list hold the offset table's position, big-endian, so they are
  // folded in one byte at a time; this assumes the list is at least eight bytes long.
  for (std::size_t index = list.size() - 8; index < list.size(); ++index) table = (table << 8) | list[index];
  // Objects start right after the 8-byte "bplist00" header and end where the offset table begins;
  // with one scalar on top, that range is exactly the scalar's own bytes.
  return hex(Foundation::Data(list.begin() + 8, list.begin() + static_cast<std::ptrdiff_t>(table)));
}

// Each expected string is a whole list, header through trailer, so object order, reference width
// and every trailer field are pinned down.
TEST(PropertyListEncoderTest, WritesThePlatformsBytes) {
  struct Case {
    const char* name;
    CodingValue tree;
    const char* bytes;
  };
  // The second case holds two reals of each of two values, and by its name each distinct real is
  // written as one object that both keys' values refer to.
  const Case cases[] = {
      {"acidGreen", dictionary({{"acidGreen", dictionary({{"alpha", CodingValue::real(0.5)}})}}),
       "62706c6973743030 d10102 5961636964477265656e d10304 55616c706861 233fe0000000000000 080b15181e "
       "000000000000 01 01 0000000000000005 0000000000000000 0000000000000027"},
      {"custom, with equal reals stored once",
       dictionary({{"custom", dictionary({{"red", CodingValue::real(1)},
                                          {"green", CodingValue::real(0)},
                                          {"blue", CodingValue::real(0)},
                                          {"alpha", CodingValue::real(1)}})}}),
       "62706c6973743030d1010256637573746f6dd403040506070808075372656455677265656e54626c756555616c706861233ff0000000000"
       "000230000000000000000080b121b1f252a303900000000000001010000000000000009000000000000000000000000000000"
       "42"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // SCOPED_TRACE puts the case name into any failure message, since one EXPECT_EQ serves every
    // case.
    EXPECT_EQ(hex(PropertyListEncoder::write(test.tree)), compact(test.bytes));
  }
}

// Integers take the fewest of 1, 2, 4 or 8 bytes: 255 fits one, 256 needs two, 65536 four and 2^32
// eight; -1 takes eight, and a value above the int64 range takes sixteen. Non-ASCII text goes to
// UTF-16, where the four-byte UTF-8 character becomes a surrogate pair, and null is written as a
// string object.
TEST(PropertyListEncoderTest, WritesEachScalarInItsShortestForm) {
  struct Case {
    const char* name;
    CodingValue value;
    std::string bytes;
  };
  const Case cases[] = {
      {"false", CodingValue::boolean(false), "08"},
      {"true", CodingValue::boolean(true), "09"},
      {"one byte", CodingValue::integer(255), "10ff"},
      {"two bytes", CodingValue::integer(256), "110100"},
      {"four bytes", CodingValue::integer(65536), "1200010000"},
      {"eight bytes", CodingValue::integer(std::int64_t{1} << 32), "130000000100000000"},
      {"negative", CodingValue::integer(-1), "13ffffffffffffffff"},
      {"above the signed range", CodingValue::unsignedInteger(~std::uint64_t{0}),
       "140000000000000000ffffffffffffffff"},
      {"real", CodingValue::real(0.5), "233fe0000000000000"},
      {"NaN", CodingValue::real(std::numeric_limits<double>::quiet_NaN()), "237ff8000000000000"},
      {"date", CodingValue::date(Foundation::Date(1)), "333ff0000000000000"},
      {"ASCII", CodingValue::string("abc"), "53616263"},
      {"not ASCII: UTF-16", CodingValue::string("h\xC3\xA9\xF0\x9F\x99\x82"), "640068 00e9 d83d de42"},
      {"long text", CodingValue::string("fifteen letters"), "5f100f6669667465656e206c657474657273"},
      {"data", CodingValue::data({1, 2}), "420102"},
      {"null", CodingValue::null(), "55246e756c6c"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(objectBytes(PropertyListEncoder::write(test.value)), compact(test.bytes));
  }
}

TEST(PropertyListEncoderTest, StoresEqualScalarsOnceButKeepsTheSignOfZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 0.0 and NaN each appear twice and should share one object per value, while -0.0, equal to 0.0
  // under ==, must still get its own object.
  const auto tree = CodingValue::array({CodingValue::real(0), CodingValue::real(-0.0), CodingValue::real(0),
                                        CodingValue::real(nan), CodingValue::real(nan), CodingValue::integer(0),
                                        CodingValue::string("$null"), CodingValue::null()});
  const auto list = PropertyListEncoder::write(tree);
  // The array refers to 0.0, -0.0, 0.0 again, NaN twice, the integer 0, and one "$null" string.
  EXPECT_EQ(objectBytes(list).substr(0, 18), "a80102010303040505");

  // Reading back checks that sharing kept each value: element 1 keeps its sign bit, NaN stays NaN,
  // and the "$null" string written for element 6 reads back as null.
  const auto read = Foundation::PropertyListDecoder::read(list);
  const auto& elements = *read.get<CodingValue::Array>();
  ASSERT_EQ(elements.size(), 8u);
  EXPECT_FALSE(std::signbit(*elements[0].get<double>()));
  EXPECT_TRUE(std::signbit(*elements[1].get<double>()));
  EXPECT_TRUE(std::isnan(*elements[4].get<double>()));
  EXPECT_TRUE(elements[6].isNull());
}

TEST(PropertyListEncoderTest, LargeCountsFollowTheMarkerAsIntegers) {
  CodingValue::Dictionary entries;
  // With 15 entries the count no longer fits the marker's low four bits, so the expected prefix is
  // the dictionary marker with those bits all set, then 15 as a one-byte integer, the same form as
  // 255 in the scalar test.
  for (int index = 0; index < 15; ++index) entries.emplace_back("k" + std::to_string(index), CodingValue::integer(index));
  const auto tree = CodingValue::dictionary(entries);
  const auto list = PropertyListEncoder::write(tree);
  EXPECT_EQ(objectBytes(list).substr(0, 6), "df100f");
  EXPECT_EQ(Foundation::PropertyListDecoder::read(list), tree);
}

TEST(PropertyListEncoderTest, SizesReferencesAndOffsetsByTheFewestBytes) {
  // 70,001 objects need three-byte references, and their offsets three bytes as well.
  CodingValue::Array elements;
  // 70,000 integers plus the array make 70,001 objects, more than two bytes can number, so
  // references must widen to three bytes.
  for (int index = 0; index < 70000; ++index) elements.push_back(CodingValue::integer(1000 + index));
  const auto tree = CodingValue::array(elements);
  const auto list = PropertyListEncoder::write(tree);
  // The trailer is the last 32 bytes; as binaryList lays it out, six zero bytes come first, then
  // the offset width at byte 6 and the reference width at byte 7.
  const std::size_t trailer = list.size() - 32;
  EXPECT_EQ(list[trailer + 6], 3);  // offsets
  EXPECT_EQ(list[trailer + 7], 3);  // references
  EXPECT_EQ(Foundation::PropertyListDecoder::read(list), tree);
}

TEST(PropertyListEncoderTest, CodableValuesComeBackEqual) {
  const CodingFixtures::Station station("Kiruna", 67.857, 20.964,
                                        {CodingFixtures::samplePass(),
                                         CodingFixtures::Pass("LOS", Foundation::Date(-3600), -4, false, std::nullopt, {})});
  // The second pass uses a negative Date, std::nullopt and an empty brace argument, so unusual
  // fields go through the round trip as well.
  const auto list = PropertyListEncoder().encode(station);
  EXPECT_EQ(Foundation::PropertyListDecoder().decode<CodingFixtures::Station>(list), station);
  // Dates are date objects, not numbers.
  const auto tree = Foundation::PropertyListDecoder::read(PropertyListEncoder().encode(CodingFixtures::samplePass()));
  EXPECT_EQ(tree.find("start")->kind(), CodingValue::Kind::date);
}

}  // namespace
