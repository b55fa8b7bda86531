/*
 * Tests that JSONEncoder produces compact JSON text whose members follow the order of the encode
 * calls, drops empty optionals, prints doubles in shortest round-trip form and escapes strings,
 * including the forward slash. Non-finite doubles throw EncodingError carrying the coding path to
 * the bad element. Encoded bytes must decode back to an equal value, and reading then rewriting
 * them must give identical bytes.
 */
#include "Platform/Foundation/JSON/JSONEncoder.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Foundation/Coding/CodingFixtures.hpp"
#include "Foundation/Coding/CodingTestSupport.hpp"
#include "Platform/Foundation/Coding/EncodingError.hpp"

namespace {

using CodingFixtures::Level;
using CodingFixtures::Pass;
using CodingFixtures::Station;
using CodingFixtures::text;
using Foundation::JSONEncoder;

// Writes an optional both ways, a null of its own, and opens its container twice.
struct Sparse {
  std::optional<double> kept;
  std::optional<double> skipped;
  enum class CodingKeys { kept, skipped, marker };
  friend constexpr auto codingKeyTable(CodingKeys) {
    return std::to_array<std::string_view>({"kept", "skipped", "marker"});
  }
  void encode(Foundation::Encoder& encoder) const {
    auto keys = encoder.container<CodingKeys>();
    // The key "kept" takes its slot here even though the optional is empty. The re-encode through
    // the second container keeps that slot, so "kept" still comes before "marker" in the output.
    keys.encode(kept, CodingKeys::kept);
    // With the optional empty, the key is left out entirely rather than written as null.
    keys.encodeIfPresent(skipped, CodingKeys::skipped);
    keys.encodeNil(CodingKeys::marker);
    auto again = encoder.container<CodingKeys>();  // the same dictionary
    again.encode(1.5, CodingKeys::kept);           // replaces in place
  }
};

TEST(JSONEncoderTest, WritesMembersInTheOrderEncodedAndLeavesOutEmptyOptionals) {
  EXPECT_EQ(text(JSONEncoder().encode(CodingFixtures::samplePass())),
            R"({"name":"AOS-1","start":86400.5,"orbit":12,"downlink":true,"duration_s":90.25,"elevations":[0.5,12,45.125]})");
  Pass pass = CodingFixtures::samplePass();
  // The reset optional removes "duration_s" completely, while the cleared vector still writes as
  // [].
  pass.durationSeconds.reset();
  pass.elevations.clear();
  EXPECT_EQ(text(JSONEncoder().encode(pass)),
            R"({"name":"AOS-1","start":86400.5,"orbit":12,"downlink":true,"elevations":[]})");
  EXPECT_EQ(text(JSONEncoder().encode(Station("V", 48.5, -123, {}))),
            R"({"station":{"name":"V","position":[48.5,-123]},"passes":[]})");
}

TEST(JSONEncoderTest, WritesNumbersInTheirShortestRoundTripForm) {
  const std::pair<double, std::string_view> numbers[] = {
      {86400.5, "86400.5"},
      {750614760.0, "750614760"},
      {1e-20, "1e-20"},
      {0.0001, "0.0001"},
      {0.00009, "9e-05"},
      {1e16, "1e+16"},
      {9007199254740992.0, "9007199254740992"},
      {9007199254740994.0, "9.007199254740994e+15"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {-0.0, "-0"},
      {0.0, "0"},
      {-2.5e300, "-2.5e+300"},
      {123456.789, "123456.789"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
  };
  // Exponent form starts below 1e-4 (0.0001 prints plainly, 0.00009 as 9e-05) and from 1e16
  // upward. 9007199254740992 prints plainly, while 9007199254740994 switches to exponent form.
  for (const auto& [number, expected] : numbers) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(text(JSONEncoder().encode(number)), expected);
    // Each printed form must decode to the same double, so the shortest text is also exact; -0
    // keeps its sign.
    EXPECT_EQ(CodingFixtures::jsonDecoded<double>(expected), number);
  }
  // 64-bit integer extremes are written digit for digit, with no rounding through double.
  EXPECT_EQ(text(JSONEncoder().encode(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
  EXPECT_EQ(text(JSONEncoder().encode(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
  // A Date writes as its bare seconds value.
  EXPECT_EQ(text(JSONEncoder().encode(Foundation::Date(750614760))), "750614760");
  EXPECT_EQ(text(JSONEncoder().encode(Level(-7))), "-7");
}

TEST(JSONEncoderTest, EscapesTextAsThePlatformDoes) {
  EXPECT_EQ(text(JSONEncoder().encode(std::string("a\"b\\c/d\b\f\n\r\t\x01\x1f caf\u00e9 \xF0\x9F\x9A\x80"))),
            "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u0001\\u001f caf\u00e9 \xF0\x9F\x9A\x80\"");
}

TEST(JSONEncoderTest, RefusesNonFiniteNumbersAtTheirPath) {
  const std::pair<double, std::string_view> refused[] = {
      {std::nan(""), "Unable to encode Double.nan directly in JSON."},
      {std::numeric_limits<double>::infinity(), "Unable to encode Double.inf directly in JSON."},
      {-std::numeric_limits<double>::infinity(), "Unable to encode Double.-inf directly in JSON."},
  };
  for (const auto& [number, message] : refused) {
    SCOPED_TRACE(message);
    Pass pass = CodingFixtures::samplePass();
    // The non-finite value sits at index 1, so the reported path ends at "Index 1".
    pass.elevations = {1, number};
    try {
      (void)JSONEncoder().encode(pass);
      ADD_FAILURE() << "encoded";
    } catch (const Foundation::EncodingError& error) {
      EXPECT_EQ(error.context().debugDescription, message);
      EXPECT_EQ(Foundation::description(error.context().codingPath),
                "[CodingKeys(stringValue: \"elevations\", intValue: nil), _CodingKey(stringValue: \"Index 1\", "
                "intValue: 1)]");
      EXPECT_EQ(error.localizedDescription(), "The data couldn\u2019t be written because it isn\u2019t in the correct format.");
      // The description begins with the refused value rendered by numberText, for example nan or
      // inf.
      EXPECT_TRUE(error.description().starts_with("invalidValue(" + Foundation::numberText(number) +
                                                  ", Swift.EncodingError.Context(codingPath: [CodingKeys("));
    }
  }
}

TEST(JSONEncoderTest, NullsAreExplicitOnlyWhereAskedFor) {
  // Output is {"kept":1.5,"marker":null}: "skipped" is absent, and the only null is the one
  // encodeNil asked for.
  EXPECT_EQ(text(JSONEncoder().encode(Sparse{})), R"({"kept":1.5,"marker":null})");
  struct Silent {
    void encode(Foundation::Encoder&) const {}
  };
  // An encode that opens no container still yields an empty object for each element.
  EXPECT_EQ(text(JSONEncoder().encode(std::vector<Silent>(2))), "[{},{}]");
}

TEST(JSONEncoderTest, RoundTripsThroughTheDecoder) {
  const Station station("Kiruna \u2744", 67.857, 20.964,
                        {CodingFixtures::samplePass(), Pass("LOS", Foundation::Date(-0.125), -1, false, std::nullopt, {})});
  const auto bytes = JSONEncoder().encode(station);
  EXPECT_EQ(Foundation::JSONDecoder().decode<Station>(bytes), station);
  // Rewriting the parsed tree must reproduce the bytes exactly, so reading has to preserve member
  // order and each number's printed form.
  const auto tree = Foundation::JSONDecoder::read(bytes);
  EXPECT_EQ(JSONEncoder::write(tree), bytes);
}

}  // namespace
