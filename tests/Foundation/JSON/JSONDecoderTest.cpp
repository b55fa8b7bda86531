/*
 * Tests JSONDecoder on the fixture types Pass, Station and Level, both decoding straight from the
 * text and decoding the value tree that JSONDecoder::read builds through Decoder::decode. Most
 * tests compare the resulting DecodingError's case, coding path and debug description, written in
 * the platform's wording, with a table of Fault rows. key, index and path build the printed form
 * of coding paths, and passWith builds the sample Pass document with one member replaced or left
 * out. Later tests cover number ranges, Base64 data, UTF-16 and UTF-32 input, keys, reading fields
 * out of order, one decoder shared by threads, and, where address-space limits work, bounded
 * memory for large arrays.
 */
#include "Platform/Foundation/JSON/JSONDecoder.hpp"

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/JSON/JSONEncoder.hpp"

#include "Foundation/Coding/CodingFixtures.hpp"
#include "Foundation/Coding/CodingTestSupport.hpp"
#include "Helpers/AddressSpaceLimit.hpp"

namespace {

using CodingFixtures::jsonDecoded;
using CodingFixtures::jsonDecodingFailure;
using CodingFixtures::Level;
using CodingFixtures::Pass;
using CodingFixtures::Station;
using Foundation::DecodingError;
using Case = Foundation::DecodingError::Case;
using DataList = std::vector<Foundation::Data>;

// Decodes to CodingFixtures::samplePass(); the tests compare against that value and build their
// variants from this text.
constexpr std::string_view passJSON =
    R"({"name":"AOS-1","start":86400.5,"orbit":12,"downlink":true,"duration_s":90.25,"elevations":[0.5,12,45.125]})";

// The printed form of a named coding key, for example key("orbit") gives CodingKeys(stringValue:
// "orbit", intValue: nil).
std::string key(std::string_view name) { return "CodingKeys(stringValue: \"" + std::string(name) + "\", intValue: nil)"; }
// The printed form of an unkeyed position, for example index(1) gives _CodingKey(stringValue:
// "Index 1", intValue: 1).
std::string index(int position) {
  return "_CodingKey(stringValue: \"Index " + std::to_string(position) + "\", intValue: " + std::to_string(position) +
         ")";
}
// Joins the keys with ", " inside brackets: no keys give "[]", and two give "[a, b]", as
// description prints a coding path.
std::string path(const std::vector<std::string>& keys) {
  std::string joined;
  for (const auto& one : keys) joined += (joined.empty() ? "" : ", ") + one;
  return "[" + joined + "]";
}

// The Pass document with one member's value replaced, or the member left out for an empty value.
std::string passWith(const std::string& member, const std::string& value) {
  // The same members, order and values as passJSON, so a member name that matches none of them
  // reproduces that text exactly.
  const std::pair<std::string, std::string> members[] = {{"name", "\"AOS-1\""},        {"start", "86400.5"},
                                                         {"orbit", "12"},              {"downlink", "true"},
                                                         {"duration_s", "90.25"},      {"elevations", "[0.5,12,45.125]"}};
  std::string json = "{";
  // The pair is copied by value, so replacing stored does not change the table for the next
  // member.
  for (auto [name, stored] : members) {
    if (name == member) {
      // An empty value drops the member, which the keyNotFound cases and the missing optional rely
      // on.
      if (value.empty()) continue;
      stored = value;
    }
    // json holds only "{" until the first member is written, so dropping the first member leaves
    // no leading comma.
    if (json.size() > 1) json += ",";
    json += "\"" + name + "\":" + stored;
  }
  return json + "}";
}

// A document that must fail, with the error it must fail with.
struct Fault {
  std::string json;
  Case expected;
  std::string codingPath;
  std::string debugDescription;
};

template <class T, std::size_t count>
void expectFaults(const Fault (&faults)[count]) {
  // The table's size comes from the array type, and each row is traced with its JSON text.
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.json);
    const DecodingError error = jsonDecodingFailure<T>(fault.json);
    EXPECT_EQ(error.caseValue(), fault.expected);
    EXPECT_EQ(Foundation::description(error.context().codingPath), fault.codingPath);
    EXPECT_EQ(error.context().debugDescription, fault.debugDescription);
  }
}

TEST(JSONDecoderTest, DecodesEveryKindOfMember) {
  // Every member kind of Pass: string, Date from a number, integer, Bool, optional Double, and an
  // array of doubles mixing 12 with fractions.
  const Pass pass = jsonDecoded<Pass>(passJSON);
  EXPECT_EQ(pass, CodingFixtures::samplePass());

  // Members that Station does not know are skipped, including a nested array inside an object, and
  // an unknown member holding null.
  const Station station = jsonDecoded<Station>(
      R"({"passes":[],"extra":{"deep":[1,2]},"station":{"position":[48.5,-123.25],"name":"Victoria","ignored":null}})");
  EXPECT_EQ(station, Station("Victoria", 48.5, -123.25, {}));
}

TEST(JSONDecoderTest, OptionalMembersAreAbsentWhenMissingOrNull) {
  // duration_s is optional: null and a missing member both give nullopt.
  EXPECT_EQ(jsonDecoded<Pass>(passWith("duration_s", "null")).durationSeconds, std::nullopt);
  EXPECT_EQ(jsonDecoded<Pass>(passWith("duration_s", "")).durationSeconds, std::nullopt);
}

TEST(JSONDecoderTest, ReportsTheFirstFaultWithItsPathAndThePlatformWording) {
  // A missing key is keyNotFound at the container's path "[]", not at the key. Wrong kinds are
  // typeMismatch and null is valueNotFound, both at the member. A number that is not whole or does
  // not fit Int is dataCorrupted, echoing the number: 1e20 appears as 1e+20, while
  // 9223372036854775808 keeps its written form. A null Bool is a typeMismatch, unlike the null
  // String, Date and Double cases.
  const Fault faults[] = {
      {"{}", Case::keyNotFound, "[]",
       "No value associated with key " + key("name") + " (\"name\")."},
      {passWith("name", ""), Case::keyNotFound, "[]", "No value associated with key " + key("name") + " (\"name\")."},
      {passWith("name", "5"), Case::typeMismatch, path({key("name")}), "Expected to decode String but found number instead."},
      {passWith("name", "null"), Case::valueNotFound, path({key("name")}),
       "Cannot get value of type String -- found null value instead"},
      {passWith("orbit", "\"12\""), Case::typeMismatch, path({key("orbit")}),
       "Expected to decode Int but found a string instead."},
      {passWith("orbit", "2.5"), Case::dataCorrupted, path({key("orbit")}), "Parsed JSON number <2.5> does not fit in Int."},
      {passWith("orbit", "1e20"), Case::dataCorrupted, path({key("orbit")}),
       "Parsed JSON number <1e+20> does not fit in Int."},
      {passWith("orbit", "9223372036854775808"), Case::dataCorrupted, path({key("orbit")}),
       "Parsed JSON number <9223372036854775808> does not fit in Int."},
      {passWith("orbit", "true"), Case::typeMismatch, path({key("orbit")}), "Expected to decode Int but found bool instead."},
      {passWith("downlink", "null"), Case::typeMismatch, path({key("downlink")}),
       "Expected to decode Bool but found null instead."},
      {passWith("downlink", "1"), Case::typeMismatch, path({key("downlink")}),
       "Expected to decode Bool but found number instead."},
      {passWith("start", "\"2024-01-01\""), Case::typeMismatch, path({key("start")}),
       "Expected to decode Double but found a string instead."},
      {passWith("start", "null"), Case::valueNotFound, path({key("start")}),
       "Cannot get value of type Date -- found null value instead"},
      {passWith("elevations", "null"), Case::valueNotFound, path({key("elevations")}),
       "Cannot get unkeyed decoding container -- found null value instead"},
      {passWith("elevations", "{\"a\":1}"), Case::typeMismatch, path({key("elevations")}),
       "Expected to decode Array<Any> but found a dictionary instead."},
      {passWith("elevations", "[1,\"x\"]"), Case::typeMismatch, path({key("elevations"), index(1)}),
       "Expected to decode Double but found a string instead."},
      {passWith("elevations", "[1,null]"), Case::valueNotFound, path({key("elevations"), index(1)}),
       "Cannot get value of type Double -- found null value instead"},
      {"[]", Case::typeMismatch, "[]", "Expected to decode Dictionary<String, Any> but found an array instead."},
      {"\"pass\"", Case::typeMismatch, "[]", "Expected to decode Dictionary<String, Any> but found a string instead."},
      {"null", Case::valueNotFound, "[]", "Cannot get keyed decoding container -- found null value instead"},
  };
  expectFaults<Pass>(faults);
}

// Long series are read in runs, with room made after the first run in a long text: every value lands at
// its index, and an element that is not a number is reported at its own, whether it ends a run or not.
TEST(JSONDecoderTest, LongSeriesOfNumbersKeepEveryValueAndPath) {
  // Builds count elements written as "i.5". The element at index odd is the string "x" instead,
  // and -1 leaves every element a number.
  const auto series = [](int count, int odd) {
    std::string json = "[";
    for (int element = 0; element < count; ++element) {
      json += (element == 0 ? "" : ",") + (element == odd ? std::string("\"x\"") : std::to_string(element) + ".5");
    }
    return json + "]";
  };
  // 20000 elements make the text long enough for runs and room-making. Each value must still land
  // at its own index, checked one by one below.
  const Pass pass = jsonDecoded<Pass>(passWith("elevations", series(20000, -1)));
  ASSERT_EQ(pass.elevations.size(), 20000u);
  for (std::size_t element = 0; element < pass.elevations.size(); ++element) {
    ASSERT_EQ(pass.elevations[element], static_cast<double>(element) + 0.5) << element;
  }
  // The bad element sits at 255, at 256 and at the last index, 19999. Each is reported with its
  // own index in the path.
  for (const int odd : {255, 256, 19999}) {
    const DecodingError error = jsonDecodingFailure<Pass>(passWith("elevations", series(20000, odd)));
    EXPECT_EQ(error.caseValue(), Case::typeMismatch);
    EXPECT_EQ(Foundation::description(error.context().codingPath), path({key("elevations"), index(odd)}));
  }
}

TEST(JSONDecoderTest, NestedContainersReportTheirOwnFaults) {
  const std::string station = "CodingKeys(stringValue: \"station\", intValue: nil)";
  // The path grows with each container passed through. A two-value read of a one-element array
  // fails at index 1 as "at end". A missing key inside an array element stops the path at the
  // element, not at the key.
  const Fault faults[] = {
      {R"({"station":null,"passes":[]})", Case::typeMismatch, path({station}),
       "Expected to decode Dictionary<String, Any> but found null instead."},
      {R"({"station":[],"passes":[]})", Case::typeMismatch, path({station}),
       "Expected to decode Dictionary<String, Any> but found an array instead."},
      {R"({"station":{"name":"V","position":7},"passes":[]})", Case::typeMismatch,
       path({station, key("position")}), "Expected to decode Array<Any> but found number instead."},
      {R"({"station":{"name":"V","position":[1]},"passes":[]})", Case::valueNotFound,
       path({station, key("position"), index(1)}), "Unkeyed container is at end."},
      {R"({"station":{"name":"V","position":[1,2]},"passes":[{}]})", Case::keyNotFound,
       path({key("passes"), index(0)}), "No value associated with key " + key("name") + " (\"name\")."},
  };
  expectFaults<Station>(faults);
}

TEST(JSONDecoderTest, IntegersAcceptWholeNumbersThatFitTheirType) {
  // Level reads an Int8 from any spelling of a whole value in range: 2.0, 1e2, and -0.0 as 0.
  const std::pair<std::string_view, int> fits[] = {{"127", 127}, {"-128", -128}, {"2.0", 2}, {"1e2", 100}, {"-0.0", 0}};
  for (const auto& [json, expected] : fits) {
    SCOPED_TRACE(json);
    EXPECT_EQ(jsonDecoded<Level>(json).rawValue, expected);
  }
  // 128 and -129 are outside Int8, 1.5 is not whole, and 1e3 is 1000. Only the start and end of
  // the wording are compared, so the check does not depend on how each number is echoed.
  for (const std::string_view json : {"128", "-129", "1.5", "1e3"}) {
    SCOPED_TRACE(json);
    const DecodingError error = jsonDecodingFailure<Level>(json);
    EXPECT_EQ(error.caseValue(), Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription.substr(0, 19), "Parsed JSON number ");
    EXPECT_TRUE(error.context().debugDescription.ends_with("does not fit in Int8."));
  }
  EXPECT_EQ(jsonDecodingFailure<std::uint8_t>("-1").context().debugDescription,
            "Parsed JSON number <-1> does not fit in UInt8.");
  // UInt64's maximum decodes exactly. Read as a double it becomes the nearest double, 2^64.
  EXPECT_EQ(jsonDecoded<std::uint64_t>("18446744073709551615"), 18446744073709551615u);
  EXPECT_EQ(jsonDecoded<double>("18446744073709551615"), 18446744073709551615.0);
  EXPECT_EQ(jsonDecoded<double>("7"), 7.0);
}

TEST(JSONDecoderTest, NumbersBeyondTheirFieldAreDataCorruptedAtTheirPath) {
  // Numbers beyond Int64 or Double are dataCorrupted at their own path. The number text is valid
  // JSON, though, so in a document with several faults the reported one is the first field the
  // type reads that fails: start before orbit, name before start. A huge bare number at the top
  // fails only because Pass wants an object.
  const Fault faults[] = {
      {passWith("orbit", "18446744073709551616"), Case::dataCorrupted, path({key("orbit")}),
       "Parsed JSON number <18446744073709551616> does not fit in Int."},
      {passWith("orbit", "-9223372036854775809"), Case::dataCorrupted, path({key("orbit")}),
       "Parsed JSON number <-9223372036854775809> does not fit in Int."},
      {passWith("orbit", "1e400"), Case::dataCorrupted, path({key("orbit")}),
       "Parsed JSON number <1e400> does not fit in Int."},
      {passWith("duration_s", "1E+400"), Case::dataCorrupted, path({key("duration_s")}),
       "Parsed JSON number <1E+400> does not fit in Double."},
      {passWith("start", "-1e400"), Case::dataCorrupted, path({key("start")}),
       "Parsed JSON number <-1e400> does not fit in Double."},
      {passWith("elevations", "[1, 2e999 ]"), Case::dataCorrupted, path({key("elevations"), index(1)}),
       "Parsed JSON number <2e999> does not fit in Double."},
      // A number beyond every range is JSON all the same: what the type finds wrong is reported.
      {R"({"name":"AOS-1","start":1e400,"orbit":"12"})", Case::dataCorrupted, path({key("start")}),
       "Parsed JSON number <1e400> does not fit in Double."},
      {R"({"name":7,"start":1e400})", Case::typeMismatch, path({key("name")}),
       "Expected to decode String but found number instead."},
      {"123456789012345678901234567890", Case::typeMismatch, "[]",
       "Expected to decode Dictionary<String, Any> but found number instead."},
  };
  expectFaults<Pass>(faults);
  // Whitespace around the number does not appear in the echoed text.
  EXPECT_EQ(jsonDecodingFailure<double>(" 1e400 ").context().debugDescription,
            "Parsed JSON number <1e400> does not fit in Double.");
  EXPECT_EQ(jsonDecodingFailure<std::uint64_t>("18446744073709551616").context().debugDescription,
            "Parsed JSON number <18446744073709551616> does not fit in UInt.");
  // Text that is not JSON is still reported as such, however large its numbers.
  EXPECT_EQ(jsonDecodingFailure<Pass>(R"({"name":"A","start":1e400,)").context().debugDescription,
            "The given data was not valid JSON.");

  // Into a floating-point field, a whole number beyond 64 bits is its nearest double.
  const std::pair<std::string_view, double> nearest[] = {{"18446744073709551616", 1.8446744073709552e19},
                                                         {"-18446744073709551617", -1.8446744073709552e19},
                                                         {"123456789012345678901234567890", 1.2345678901234568e29},
                                                         {"1e-400", 0.0}};
  for (const auto& [json, expected] : nearest) {
    SCOPED_TRACE(json);
    EXPECT_EQ(jsonDecoded<double>(json), expected);
    // The same value through the optional duration_s member.
    EXPECT_EQ(jsonDecoded<Pass>(passWith("duration_s", std::string(json))).durationSeconds, expected);
  }

  // Exponents longer than the parser reads: their value, as the value tree has it; zero when the
  // digits are zero or the exponent is far below every double, and beyond Double far above.
  const std::pair<std::string_view, double> longExponents[] = {
      {"-0e4467440737095516167275807", -0.0}, {"0.000E+99999999999999999999", 0.0},
      {"1e-4467440737095516167275807", 0.0},  {"-2.5e-99999999999999999999", -0.0},
      {"1e00000000000000000000001", 10.0},   {"-1.5E-0000000000000000000001", -0.15},
      {"4e-00000000000000000000400", 0.0},
  };
  for (const auto& [json, expected] : longExponents) {
    SCOPED_TRACE(json);
    const double read = jsonDecoded<double>(json);
    EXPECT_EQ(read, expected);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared on its own.
    EXPECT_EQ(std::signbit(read), std::signbit(expected));
    EXPECT_EQ(jsonDecoded<Pass>(passWith("start", std::string(json))).start.timeIntervalSinceReferenceDate(), expected);
    // The value tree from JSONDecoder::read must give the same value as the text path.
    EXPECT_EQ(Foundation::Decoder::decode<double>(Foundation::JSONDecoder::read(Foundation::dataFromString(json)),
                                                  Foundation::CodingFormat::json()),
              expected);
  }
  // An integer field accepts the same long exponents when the value is whole and fits: 10, and 0
  // for a zero mantissa.
  EXPECT_EQ(jsonDecoded<Pass>(passWith("orbit", "1e00000000000000000000001")).orbit, 10);
  EXPECT_EQ(jsonDecoded<Pass>(passWith("orbit", "0e99999999999999999999")).orbit, 0);
  // A non-zero mantissa with a huge positive exponent overflows and echoes the number as written.
  EXPECT_EQ(jsonDecodingFailure<double>("1e4467440737095516167275807").context().debugDescription,
            "Parsed JSON number <1e4467440737095516167275807> does not fit in Double.");
}

// Bytes under one key, as a type that holds Data reads them.
struct Attachment {
  Foundation::Data bytes;
  enum class CodingKeys { bytes };
  // Gives the key text for CodingKeys::bytes.
  friend constexpr auto codingKeyTable(CodingKeys) { return std::to_array<std::string_view>({"bytes"}); }
  explicit Attachment(const Foundation::Decoder& decoder)
      : bytes(decoder.container<CodingKeys>().decode<Foundation::Data>(CodingKeys::bytes)) {}
};

// A value read from the text as the type asks, and from the text's value tree.
template <class T>
std::pair<T, T> decodedBothWays(std::string_view json) {
  const auto data = Foundation::dataFromString(json);
  return {Foundation::JSONDecoder().decode<T>(data),
          Foundation::Decoder::decode<T>(Foundation::JSONDecoder::read(data), Foundation::CodingFormat::json())};
}

TEST(JSONDecoderTest, DataReadsBackFromBase64TextFromTheTextAndTheTree) {
  // Byte counts 0 to 5 give Base64 texts ending with no padding, with "=" and with "==", and the
  // last value includes 0x00 and high bytes.
  const Foundation::Data values[] = {{}, {0}, {0, 1}, {1, 2, 3, 255}, {0xFB, 0xFF, 0xBF, 0x00, 0x10}};
  for (const auto& bytes : values) {
    SCOPED_TRACE(bytes.size());
    // The text is the encoder's own output, so the test checks the decoder against what the
    // encoder writes.
    const std::string array = CodingFixtures::text(Foundation::JSONEncoder().encode(DataList{bytes, bytes}));
    const auto [fromText, fromTree] = decodedBothWays<DataList>(array);
    EXPECT_EQ(fromText, (DataList{bytes, bytes}));
    EXPECT_EQ(fromTree, fromText);
    // Base64 text has no comma, so the first comma ends the first element. For the empty value
    // this is just the empty string's quotes.
    const std::string one = array.substr(1, array.find(',') - 1);  // the first element's text
    const auto [keyedFromText, keyedFromTree] = decodedBothWays<Attachment>(R"({"bytes":)" + one + "}");
    EXPECT_EQ(keyedFromText.bytes, bytes);
    EXPECT_EQ(keyedFromTree.bytes, bytes);
  }
}

TEST(JSONDecoderTest, DataThatIsNoBase64TextFailsAtItsPath) {
  const std::string bytesPath = path({key("bytes")});
  const Fault faults[] = {
      {R"({"bytes":"AQI"})", Case::dataCorrupted, bytesPath, "Encountered Data is not valid Base64."},
      {R"({"bytes":"AQ=D"})", Case::dataCorrupted, bytesPath, "Encountered Data is not valid Base64."},
      {R"({"bytes":"A==="})", Case::dataCorrupted, bytesPath, "Encountered Data is not valid Base64."},
      {R"({"bytes":"AQID\n"})", Case::dataCorrupted, bytesPath, "Encountered Data is not valid Base64."},
      {R"({"bytes":"AQ-_"})", Case::dataCorrupted, bytesPath, "Encountered Data is not valid Base64."},
      {R"({"bytes":[1,2,3]})", Case::typeMismatch, bytesPath, "Expected to decode String but found an array instead."},
      {R"({"bytes":12})", Case::typeMismatch, bytesPath, "Expected to decode String but found number instead."},
      {R"({"bytes":null})", Case::valueNotFound, bytesPath, "Cannot get value of type Data -- found null value instead"},
  };
  expectFaults<Attachment>(faults);
  // The value tree reports the same.
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.json);
    try {
      (void)Foundation::Decoder::decode<Attachment>(Foundation::JSONDecoder::read(Foundation::dataFromString(fault.json)),
                                                     Foundation::CodingFormat::json());
      ADD_FAILURE() << "decoded from the tree";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.caseValue(), fault.expected);
      EXPECT_EQ(Foundation::description(error.context().codingPath), fault.codingPath);
      EXPECT_EQ(error.context().debugDescription, fault.debugDescription);
    }
  }
}

TEST(JSONDecoderTest, BadBytesAreDataCorruptedAtTheTop) {
  // deep is 100000 unclosed brackets. tooDeep is 600 balanced levels and must be refused, while
  // the next test reads 500 levels, so the nesting limit lies between the two.
  const std::string deep(100000, '[');
  const std::string tooDeep = std::string(600, '[') + std::string(600, ']');
  // Also refused: empty or blank input, truncation, a trailing comma, trailing text (including
  // after 1e400), an extra closing bracket, a byte that is not UTF-8, a missing colon and a
  // leading zero. Each fails at the top with an empty path, an underlying error and the "not in
  // the correct format" message.
  const std::string inputs[] = {"", " ", "{", R"({"name":)", "nope", "[1,]", R"({"a":1}x)", "[1]]", "1e400x",
                                "[1e400,]", "\"\xff\"", "{\"a\" 1}", "01", deep, tooDeep};
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.substr(0, 40));
    const DecodingError error = jsonDecodingFailure<Pass>(input);
    EXPECT_EQ(error.caseValue(), Case::dataCorrupted);
    EXPECT_TRUE(error.context().codingPath.empty());
    EXPECT_EQ(error.context().debugDescription, "The given data was not valid JSON.");
    EXPECT_NE(error.context().underlyingError, nullptr);
    EXPECT_EQ(error.localizedDescription(), "The data couldn\u2019t be read because it isn\u2019t in the correct format.");
  }
}

TEST(JSONDecoderTest, DeepButAllowedNestingIsReadAndRefusedByTheType) {
  // 500 levels are within the limit: the text is read, and it is Pass that refuses an array.
  const std::string nested = std::string(500, '[') + std::string(500, ']');
  EXPECT_EQ(jsonDecodingFailure<Pass>(nested).caseValue(), Case::typeMismatch);
  const auto tree = Foundation::JSONDecoder::read(Foundation::dataFromString(nested));
  EXPECT_EQ(tree.kind(), Foundation::CodingValue::Kind::array);
}

TEST(JSONDecoderTest, ReadsFragmentsDuplicateKeysAndAByteOrderMark) {
  EXPECT_EQ(jsonDecoded<std::int64_t>(" 2 "), 2);
  EXPECT_EQ(jsonDecoded<std::string>(R"("a\/b\u00e9")"), "a/b\u00e9");
  EXPECT_EQ(jsonDecoded<std::vector<std::optional<bool>>>("[true,null,false]"),
            (std::vector<std::optional<bool>>{true, std::nullopt, false}));
  EXPECT_EQ(jsonDecoded<Level>(R"(5)"), Level(5));
  // With a duplicate key, the first occurrence is used: orbit is 1. That includes a duplicate
  // spelled with an escape, which is compared after unescaping, so start is 1.
  EXPECT_EQ(jsonDecoded<Pass>(passWith("orbit", "1,\"orbit\":2")).orbit, 1);
  EXPECT_EQ(jsonDecoded<Pass>(passWith("start", "1,\"st\\u0061rt\":2,\"start\":3")).start, Foundation::Date(1));
  // Keys are compared as the texts they stand for, escapes read, and to their ends.
  EXPECT_EQ(jsonDecoded<Pass>(R"({"names":1,"n\"a":0,"na\u006de":"AOS-1","start":86400.5,"orbit":12,"downlink":true,)"
                              R"("duration_s":90.25,"elevations":[0.5,12,45.125],"\\":1})"),
            CodingFixtures::samplePass());
  // A UTF-8 byte-order mark before the text is skipped.
  EXPECT_EQ(jsonDecoded<Pass>("\xEF\xBB\xBF" + std::string(passJSON)), CodingFixtures::samplePass());
}

// Code units written out in the byte order asked for, after that order's byte-order mark.
template <class Unit>
std::string withMark(std::basic_string_view<Unit> units, bool bigEndian) {
  // The mark 0xFEFF comes first, then each unit in sizeof(Unit) bytes. For char16_t, big-endian
  // gives FE FF, because byte 0 takes shift 8, and little-endian gives FF FE.
  std::string bytes;
  const auto put = [&](std::uint32_t unit) {
    for (std::size_t byte = 0; byte < sizeof(Unit); ++byte) {
      const std::size_t shift = 8 * (bigEndian ? sizeof(Unit) - 1 - byte : byte);
      bytes += static_cast<char>((unit >> shift) & 0xFF);
    }
  };
  put(0xFEFF);
  for (const Unit unit : units) put(static_cast<std::uint32_t>(unit));
  return bytes;
}

template <class Unit>
std::basic_string<Unit> widened(std::string_view ascii) {
  // Copies each char into one code unit, which is correct only for ASCII text such as the JSON
  // around the name.
  return std::basic_string<Unit>(ascii.begin(), ascii.end());
}

TEST(JSONDecoderTest, ReadsUTF16AndUTF32ByTheirByteOrderMarks) {
  // The sample pass, named with a character beyond the first plane.
  const std::string_view rest = passJSON.substr(passJSON.find(",\"start\""));
  // The name includes é and a character beyond the first plane, which is a surrogate pair in
  // UTF-16 and one unit in UTF-32.
  const std::u16string text16 = widened<char16_t>(R"({"name":")") + u"h\u00e9 \U0001F642\"" + widened<char16_t>(rest);
  const std::u32string text32 = widened<char32_t>(R"({"name":")") + U"h\u00e9 \U0001F642\"" + widened<char32_t>(rest);
  Pass expected = CodingFixtures::samplePass();
  expected.name = "h\u00e9 \U0001F642";
  const std::string documents[] = {withMark<char16_t>(text16, false), withMark<char16_t>(text16, true),
                                   withMark<char32_t>(text32, false), withMark<char32_t>(text32, true)};
  for (const auto& document : documents) EXPECT_EQ(jsonDecoded<Pass>(document), expected);

  // Refused: a lone high surrogate, a stray byte that breaks the unit size, a UTF-32 unit above
  // 0x10FFFF, two stray bytes after UTF-32 text, and malformed JSON inside UTF-16.
  const std::u16string loneSurrogate = u"[\"\xD800\"]";
  const std::u32string beyondUnicode = {U'[', U'"', char32_t{0x110000}, U'"', U']'};
  const std::string invalid[] = {withMark<char16_t>(loneSurrogate, false), withMark<char16_t>(u"[1]", true) + "x",
                                 withMark<char32_t>(beyondUnicode, true), withMark<char32_t>(U"[1]", false) + "xy",
                                 withMark<char16_t>(u"[1,]", false)};
  for (const auto& document : invalid) {
    const DecodingError error = jsonDecodingFailure<std::vector<std::string>>(document);
    EXPECT_EQ(error.caseValue(), Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription, "The given data was not valid JSON.");
  }
}

TEST(JSONDecoderTest, ReadsUTF16AndUTF32WithoutAMarkByTheirZeroBytes) {
  const std::string_view rest = passJSON.substr(passJSON.find(",\"start\""));
  const std::u16string pass16 = widened<char16_t>(R"({"name":")") + u"h\u00e9 \U0001F642\"" + widened<char16_t>(rest);
  const std::u32string pass32 = widened<char32_t>(R"({"name":")") + U"h\u00e9 \U0001F642\"" + widened<char32_t>(rest);
  // Drops the mark: 2 bytes for UTF-16, 4 for UTF-32.
  const auto unmarked = [](const std::string& marked, std::size_t markSize) { return marked.substr(markSize); };
  struct Text {
    const char* name;
    std::string text;
    std::string expected;  // the name read, or the number
  };
  // Without a mark, the encoding is found from where the zero bytes fall. The texts include the
  // shortest ones, a single digit in UTF-16 being only two bytes.
  const Text texts[] = {
      {"UTF-16LE", unmarked(withMark<char16_t>(pass16, false), 2), "h\u00e9 \U0001F642"},
      {"UTF-16BE", unmarked(withMark<char16_t>(pass16, true), 2), "h\u00e9 \U0001F642"},
      {"UTF-32LE", unmarked(withMark<char32_t>(pass32, false), 4), "h\u00e9 \U0001F642"},
      {"UTF-32BE", unmarked(withMark<char32_t>(pass32, true), 4), "h\u00e9 \U0001F642"},
      {"one digit in UTF-16LE", unmarked(withMark<char16_t>(u"7", false), 2), "7"},
      {"one digit in UTF-16BE", unmarked(withMark<char16_t>(u"7", true), 2), "7"},
      {"a number in UTF-32BE", unmarked(withMark<char32_t>(U"42", true), 4), "42"},
  };
  for (const Text& test : texts) {
    SCOPED_TRACE(test.name);
    const auto data = Foundation::dataFromString(test.text);
    const auto& json = Foundation::CodingFormat::json();
    const auto readAs = [&](bool fromTree) -> std::string {
      // Expected texts longer than two characters are names of a pass. "7" and "42" are decoded as
      // ints.
      if (test.expected.size() > 2) {  // a pass
        return fromTree ? Foundation::Decoder::decode<Pass>(Foundation::JSONDecoder::read(data), json).name
                        : jsonDecoded<Pass>(test.text).name;
      }
      return std::to_string(fromTree ? Foundation::Decoder::decode<int>(Foundation::JSONDecoder::read(data), json)
                                     : jsonDecoded<int>(test.text));
    };
    // A DecodingError is turned into its description, so a failure shows up as a readable mismatch
    // against the expected text.
    const auto read = [&](bool fromTree) -> std::string {
      try {
        return readAs(fromTree);
      } catch (const DecodingError& error) {
        return error.context().debugDescription;
      }
    };
    EXPECT_EQ(read(false), test.expected);
    EXPECT_EQ(read(true), test.expected);
  }
}

TEST(JSONDecoderTest, AllKeysListsOnlyTheKeysTheKeySetKnows) {
  struct Probe {
    std::vector<Pass::CodingKeys> known;
    std::vector<std::string> any;
    bool containsOrbit = false;
    bool nameIsNil = false;
    explicit Probe(const Foundation::Decoder& decoder) {
      // allKeys of a typed key set lists only the keys the set knows, in document order. "Name"
      // differs from "name" in case and is left out, and a null member still counts as present.
      const auto keys = decoder.container<Pass::CodingKeys>();
      known = keys.allKeys();
      containsOrbit = keys.contains(Pass::CodingKeys::orbit);
      nameIsNil = keys.decodeNil(Pass::CodingKeys::name);
      // An AnyCodingKey container lists every key in the text, including "Name".
      const auto everything = decoder.container<Foundation::AnyCodingKey>();
      for (const auto& one : everything.allKeys()) any.push_back(one.stringValue());
    }
  };
  const auto probe = jsonDecoded<Probe>(R"({"orbit":1,"Name":2,"name":null,"duration_s":4})");
  EXPECT_EQ(probe.known, (std::vector{Pass::CodingKeys::orbit, Pass::CodingKeys::name, Pass::CodingKeys::durationSeconds}));
  EXPECT_EQ(probe.any, (std::vector<std::string>{"orbit", "Name", "name", "duration_s"}));
  EXPECT_TRUE(probe.containsOrbit);
  EXPECT_TRUE(probe.nameIsNil);
}

TEST(JSONDecoderTest, SingleKeyIsTheOneKnownKeyOrNone) {
  struct Probe {
    std::optional<Pass::CodingKeys> single;
    std::size_t listed = 0;
    explicit Probe(const Foundation::Decoder& decoder) {
      const auto keys = decoder.container<Pass::CodingKeys>();
      single = keys.singleKey();
      listed = keys.allKeys().size();
    }
  };
  const struct {
    const char* json;
    std::optional<Pass::CodingKeys> single;
  } cases[] = {
      {R"({"orbit":{}})", Pass::CodingKeys::orbit},
      {R"({"Name":1,"x":[],"name":null})", Pass::CodingKeys::name},  // keys the set does not know are left out
      {R"({"orbit":1,"orbit":2})", Pass::CodingKeys::orbit},          // a repeat is the same key
      {R"({"orbit":1,"name":2})", std::nullopt},
      {R"({"orbit":1,"name":2,"duration_s":3})", std::nullopt},
      {R"({"x":1})", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.json);
    const auto probe = jsonDecoded<Probe>(one.json);
    EXPECT_EQ(probe.single, one.single);
    EXPECT_EQ(probe.single.has_value(), probe.listed == 1);
  }
}

TEST(JSONDecoderTest, KeysReadWholeWhateverTheirLengthOrEscapes) {
  struct Listed {
    std::vector<std::string> keys;
    explicit Listed(const Foundation::Decoder& decoder) {
      for (const auto& key : decoder.container<Foundation::AnyCodingKey>().allKeys()) keys.push_back(key.stringValue());
    }
  };
  const struct {
    const char* json;
    std::vector<std::string> keys;
  } cases[] = {
      {R"({"":1,"a":2,"abcdefg":3,"abcdefgh":4,"abcdefghi":5,"abcdefghijklmnop":6,"abcdefghijklmnopq":7})",
       {"", "a", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmnop", "abcdefghijklmnopq"}},
      {R"({"\"":1,"\\":2,"a\"b":3,"n\u0061me":4,"abcdefgh\"":5,"\\abcdefgh":6,"abcdefg\\":7})",
       {"\"", "\\", "a\"b", "name", "abcdefgh\"", "\\abcdefgh", "abcdefg\\"}},
      {"{\"\xC3\xA9t\xC3\xA9\":1,\"x\\u00e9\":2}", {"\xC3\xA9t\xC3\xA9", "x\xC3\xA9"}},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.json);
    EXPECT_EQ(jsonDecoded<Listed>(one.json).keys, one.keys);
  }
}

// Reads the value under `exactKey`, then the one under `nearKey`.
struct TwoKeys {
  // Static, because the decoder builds TwoKeys from a Decoder alone. The test sets both before
  // each decode.
  static inline std::string nearKey, exactKey;
  std::int64_t near = -1;
  std::int64_t exact = -1;
  explicit TwoKeys(const Foundation::Decoder& decoder) {
    const auto keys = decoder.container<Foundation::AnyCodingKey>();
    // The exact key is asked for first, and it follows the near key in the text, so a match that
    // stops at the near key would read 0.
    exact = keys.decode<std::int64_t>(Foundation::AnyCodingKey(exactKey));
    near = keys.decode<std::int64_t>(Foundation::AnyCodingKey(nearKey));
  }
};

TEST(JSONDecoderTest, KeysThatDifferInOneByteAreToldApartAtEveryLength) {
  // At each length from 1 to 20 and each byte position, the near key differs from the exact key in
  // that one byte only.
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t position = 0; position < length; ++position) {
      TwoKeys::exactKey = std::string(length, 'k');
      TwoKeys::nearKey = TwoKeys::exactKey;
      TwoKeys::nearKey[position] = 'j';
      const auto read = jsonDecoded<TwoKeys>("{\"" + TwoKeys::nearKey + "\":0,\"" + TwoKeys::exactKey + "\":1}");
      EXPECT_EQ(read.exact, 1) << length << " " << position;
      EXPECT_EQ(read.near, 0) << length << " " << position;
    }
  }
}

TEST(JSONDecoderTest, UnkeyedContainersStepThroughNullsAndStopAtTheEnd) {
  struct Readings {
    std::vector<std::optional<double>> values;
    std::optional<int> count;
    explicit Readings(const Foundation::Decoder& decoder) {
      auto items = decoder.unkeyedContainer();
      // count() is 3. decodeIfPresent gives nullopt for the null and moves past it, so the loop
      // ends at the end of the array.
      count = items.count();
      while (!items.isAtEnd()) values.push_back(items.decodeIfPresent<double>());
      (void)items.decode<double>();  // one too far
    }
  };
  const DecodingError error = jsonDecodingFailure<Readings>("[1,null,2.5]");
  EXPECT_EQ(error.caseValue(), Case::valueNotFound);
  // The read one past the end fails at index 3, and error.type() names the Double that was asked
  // for, in the platform's qualified form.
  EXPECT_EQ(Foundation::description(error.context().codingPath), path({index(3)}));
  EXPECT_EQ(error.context().debugDescription, "Unkeyed container is at end.");
  EXPECT_EQ(error.type().qualifiedName, "Swift.Double");
}

TEST(JSONDecoderTest, ContainersReadInAnyOrderGiveTheSameValues) {
  // Two element containers open at once, read after both are open; and one object read twice.
  struct Crossed {
    std::vector<std::int64_t> values;
    explicit Crossed(const Foundation::Decoder& decoder) {
      auto items = decoder.unkeyedContainer();
      const auto first = items.nestedContainer<Foundation::AnyCodingKey>();
      const auto second = items.nestedContainer<Foundation::AnyCodingKey>();
      values.push_back(second.decode<std::int64_t>(Foundation::AnyCodingKey("x")));
      values.push_back(first.decode<std::int64_t>(Foundation::AnyCodingKey("x")));
      values.push_back(first.decode<std::int64_t>(Foundation::AnyCodingKey("y")));
      values.push_back(first.decode<std::int64_t>(Foundation::AnyCodingKey("x")));
    }
  };
  // Expected 2, 1, 3, 1: the second object is read before the first, and "x" read twice gives 1
  // both times.
  EXPECT_EQ(jsonDecoded<Crossed>(R"([{"x":1,"y":3},{"x":2}])").values, (std::vector<std::int64_t>{2, 1, 3, 1}));
  // The trailing comma after the second object is still refused as invalid JSON, although no value
  // beyond that object is read.
  EXPECT_EQ(jsonDecodingFailure<Crossed>(R"([{"x":1,"y":3},{"x":2},])").context().debugDescription,
            "The given data was not valid JSON.");
}

TEST(JSONDecoderTest, FieldsPassedOnTheWayToALaterOneReadAsWhenReadInOrder) {
  // Read last to first, so that every field but the last is passed before it is asked for: scalars
  // and empty containers are read where they start, others after going back.
  struct Backwards {
    std::vector<std::string> seen;
    explicit Backwards(const Foundation::Decoder& decoder) {
      using Foundation::AnyCodingKey;
      const auto keys = decoder.container<AnyCodingKey>();
      // The last member, "l", is read first, so every other member has been passed before it is
      // asked for.
      const auto list = keys.decode<std::vector<std::int64_t>>(AnyCodingKey("l"));
      seen.push_back(std::to_string(list.size()));
      seen.push_back(std::to_string(keys.nestedContainer<AnyCodingKey>(AnyCodingKey("o")).decode<int>(AnyCodingKey("k"))));
      seen.push_back(std::to_string(keys.decode<std::vector<int>>(AnyCodingKey("a")).size()));
      seen.push_back(std::to_string(keys.nestedContainer<AnyCodingKey>(AnyCodingKey("e")).allKeys().size()));
      seen.push_back(keys.decodeNil(AnyCodingKey("z")) ? "nil" : "value");
      seen.push_back(keys.decode<bool>(AnyCodingKey("t")) ? "true" : "false");
      seen.push_back(std::to_string(keys.decode<int>(AnyCodingKey("i"))));
      seen.push_back(std::to_string(keys.decode<double>(AnyCodingKey("n"))));
      seen.push_back(keys.decode<std::string>(AnyCodingKey("s")));
      seen.push_back(keys.decode<std::string>(AnyCodingKey("s")));  // twice
    }
  };
  // The text order is s, n, i, t, z, e, a, o, l, the reverse of the reading order, and "e" holds
  // an empty object with a space inside.
  const std::string json = R"({"s":"a\"b\u00e9","n":-2.5,"i":7,"t":true,"z":null,"e":{ },"a":[],"o":{"k":1},"l":[1,2]})";
  // std::to_string writes -2.5 as "-2.500000", and the string is read twice with its escapes
  // resolved both times.
  const std::vector<std::string> expected{"2", "1", "0", "0", "nil", "true", "7", "-2.500000", "a\"b\u00e9", "a\"b\u00e9"};
  EXPECT_EQ(jsonDecoded<Backwards>(json).seen, expected);
  EXPECT_EQ(Foundation::Decoder::decode<Backwards>(Foundation::JSONDecoder::read(Foundation::dataFromString(json)),
                                                   Foundation::CodingFormat::json())
                .seen,
            expected);

  // A passed value of the wrong kind fails as it does in order, at its own path.
  struct Misread {
    explicit Misread(const Foundation::Decoder& decoder) {
      using Foundation::AnyCodingKey;
      const auto keys = decoder.container<AnyCodingKey>();
      (void)keys.decode<std::int64_t>(AnyCodingKey("last"));
      (void)keys.decode<std::int64_t>(AnyCodingKey("first"));
    }
  };
  // "first" is passed while "last" is read, then fails as the wrong kind with a one-key path, as
  // it would when read in order.
  const std::pair<std::string, std::string> misreads[] = {
      {R"({"first":{},"last":1})", "Expected to decode Int but found a dictionary instead."},
      {R"({"first":"x","last":1})", "Expected to decode Int but found a string instead."},
      {R"({"first":[],"last":1})", "Expected to decode Int but found an array instead."},
  };
  for (const auto& [text, wording] : misreads) {
    const DecodingError error = jsonDecodingFailure<Misread>(text);
    EXPECT_EQ(error.caseValue(), Case::typeMismatch) << text;
    EXPECT_EQ(error.context().debugDescription, wording) << text;
    EXPECT_EQ(error.context().codingPath.size(), 1u) << text;
  }
  struct OpensPassedScalar {
    explicit OpensPassedScalar(const Foundation::Decoder& decoder) {
      using Foundation::AnyCodingKey;
      const auto keys = decoder.container<AnyCodingKey>();
      (void)keys.decode<int>(AnyCodingKey("last"));
      (void)keys.nestedContainer<AnyCodingKey>(AnyCodingKey("first"));
    }
  };
  // A passed scalar opened as a keyed container fails as typeMismatch.
  EXPECT_EQ(jsonDecodingFailure<OpensPassedScalar>(R"({"first":2,"last":1})").context().debugDescription,
            "Expected to decode Dictionary<String, Any> but found number instead.");
  // Text after the top value is still refused when the last field was read out of order.
  EXPECT_EQ(jsonDecodingFailure<Backwards>(json + "x").context().debugDescription, "The given data was not valid JSON.");
}

TEST(JSONDecoderTest, ErrorsPrintThePlatformDescriptions) {
  const DecodingError missing = jsonDecodingFailure<Pass>("{}");
  // description() prints the case, the key and the context in the platform's form, with the quotes
  // inside the debug description escaped.
  EXPECT_EQ(missing.description(),
            "keyNotFound(CodingKeys(stringValue: \"name\", intValue: nil), Swift.DecodingError.Context(codingPath: [], "
            "debugDescription: \"No value associated with key CodingKeys(stringValue: \\\"name\\\", intValue: nil) "
            "(\\\"name\\\").\", underlyingError: nil))");
  // keyNotFound and valueNotFound both give the "missing" message, and key() returns the key that
  // was missing.
  EXPECT_EQ(missing.localizedDescription(), "The data couldn\u2019t be read because it is missing.");
  EXPECT_EQ(missing.key()->stringValue(), "name");

  const DecodingError mismatch = jsonDecodingFailure<Pass>(passWith("orbit", "\"x\""));
  EXPECT_EQ(mismatch.description(),
            "typeMismatch(Swift.Int, Swift.DecodingError.Context(codingPath: [CodingKeys(stringValue: \"orbit\", "
            "intValue: nil)], debugDescription: \"Expected to decode Int but found a string instead.\", "
            "underlyingError: nil))");
  // what() returns the same text as description().
  EXPECT_STREQ(mismatch.what(), mismatch.description().c_str());
  EXPECT_EQ(jsonDecodingFailure<Pass>(passWith("name", "null")).localizedDescription(),
            "The data couldn\u2019t be read because it is missing.");
  EXPECT_EQ(jsonDecodingFailure<Pass>(passWith("orbit", "2.5")).description(),
            "dataCorrupted(Swift.DecodingError.Context(codingPath: [CodingKeys(stringValue: \"orbit\", intValue: nil)], "
            "debugDescription: \"Parsed JSON number <2.5> does not fit in Int.\", underlyingError: nil))");
}

TEST(JSONDecoderTest, OneDecoderServesManyDecodesAndThreads) {
  const Foundation::JSONDecoder decoder;
  std::string large = "[";
  // Each element ends with a comma, so back() turns the last one into the closing bracket.
  for (int index = 0; index < 20000; ++index) large += std::to_string(index) + ".5,";
  large.back() = ']';
  EXPECT_EQ(decoder.decode<std::vector<double>>(Foundation::dataFromString(large)).size(), 20000u);
  // A failed decode does not spoil the decoder for the one after it.
  EXPECT_THROW((void)decoder.decode<Pass>(Foundation::dataFromString("{")), DecodingError);
  EXPECT_EQ(decoder.decode<Pass>(Foundation::dataFromString(passJSON)), CodingFixtures::samplePass());

  std::vector<std::thread> threads;
  std::atomic<int> decoded = 0;
  // Four threads, 50 decodes each, share the const decoder. All 200 results must equal the sample,
  // counted through an atomic.
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 50; ++round) {
        if (decoder.decode<Pass>(Foundation::dataFromString(passJSON)) == CodingFixtures::samplePass()) ++decoded;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(decoded, 200);

  Foundation::JSONDecoder once;
  // decode on an rvalue decoder, and the moved-from object decodes again.
  EXPECT_EQ(std::move(once).decode<std::int64_t>(Foundation::dataFromString("7")), 7);
  EXPECT_EQ(once.decode<std::int64_t>(Foundation::dataFromString("8")), 8);  // still usable, with new buffers
}

// A large element that needs a key, so that every element of a text of empty objects fails.
struct Block {
  // 512 64-bit integers make 4 KiB per element. The payload key is required, so an empty object
  // fails with keyNotFound.
  enum class CodingKeys { payload };
  friend constexpr auto codingKeyTable(CodingKeys) { return std::to_array<std::string_view>({"payload"}); }
  explicit Block(const Foundation::Decoder& decoder) {
    payload[0] = decoder.container<CodingKeys>().decode<std::int64_t>(CodingKeys::payload);
  }
  std::int64_t payload[512] = {};
};

TEST(JSONDecoderTest, ArraysOfLargeValuesAreSizedFromTheirFirstElementsOnlyInProportionToTheText) {
  // The first element holds payload 1 and the rest hold 2, so front and back show that the order
  // is kept.
  const auto read = [](std::size_t count) {
    std::string json = "[";
    for (std::size_t element = 0; element < count; ++element) json += element == 0 ? "{\"payload\":1}" : ",{\"payload\":2}";
    return Foundation::JSONDecoder().decode<std::vector<Block>>(Foundation::dataFromString(json + "]"));
  };
  const auto blocks = read(3);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].payload[0], 1);
  EXPECT_EQ(blocks[2].payload[0], 2);
  const auto many = read(20000);  // a text long enough to be sized after its first elements
  ASSERT_EQ(many.size(), 20000u);
  EXPECT_EQ(many.front().payload[0], 1);
  EXPECT_EQ(many.back().payload[0], 2);
  // Only where the helper says address-space limits can be set.
  if (TestHelpers::addressSpaceLimitsWork) {
    // After `head`, 256 Ki empty objects, which would be 1 GiB of blocks: the first one fails before the
    // room is made.
    const auto failsFast = [](const std::string& head) {
      // 128 << 20 bytes is 128 MiB. 2^18 elements of 4 KiB would be 2^30 bytes, so room made up
      // front for all of them could not fit.
      return TestHelpers::succeedsWithin(std::size_t{128} << 20, [&head] {
        std::string json = head + "{}";
        for (int element = 1; element < (1 << 18); ++element) json += ",{}";
        try {
          (void)Foundation::JSONDecoder().decode<std::vector<Block>>(Foundation::dataFromString(json + "]"));
        } catch (const DecodingError& error) {
          // True only when the failure is the missing key, showing that decoding reached the first
          // element within the limit. A decode that succeeds gives false.
          return error.caseValue() == Case::keyNotFound;
        }
        return false;
      });
    };
    EXPECT_TRUE(failsFast("["));
    // The same after a first run of elements that could be taken for the rate of the rest.
    std::string head = "[";
    // 2 × jsonRoomSample well-formed elements come first, long enough to serve as the first run
    // the rest is sized from.
    for (std::size_t element = 0; element < 2 * Foundation::detail::jsonRoomSample; ++element) head += "{\"payload\":1},";
    EXPECT_TRUE(failsFast(head));
  }
}

// Each long array is sized from its first run at the rate of the rest of the text, which holds the arrays
// after it too: the room they take together stays in proportion to the text, however many there are.
TEST(JSONDecoderTest, ManyLongArraysTakeRoomOnlyInProportionToTheTextTogether) {
  std::string row = "[";
  // Each row is "[" plus "1" and 299 of ",1", then "]", 601 bytes. 2000 rows make about 1.2 MB of
  // text.
  for (int element = 0; element < 300; ++element) row += element == 0 ? "1" : ",1";
  row += "]";
  std::string json = "[";
  for (int index = 0; index < 2000; ++index) json += (index == 0 ? "" : ",") + row;  // 1.2 MB
  json += "]";
  const auto decodes = [&json] {
    const auto rows = Foundation::JSONDecoder().decode<std::vector<std::vector<double>>>(Foundation::dataFromString(json));
    // Checks the number of rows, the length of the last row and its last value.
    return rows.size() == 2000 && rows.back().size() == 300 && rows.back().back() == 1;
  };
  EXPECT_TRUE(decodes());
  if (TestHelpers::addressSpaceLimitsWork) {
    // All 2000 arrays together must decode within 256 << 20 bytes, 256 MiB.
    EXPECT_TRUE(TestHelpers::succeedsWithin(std::size_t{256} << 20, decodes));
  }
}

}  // namespace
