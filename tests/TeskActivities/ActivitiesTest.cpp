/*
 * Tests decoding and encoding of Activities, the schedule document. A document holds a list of
 * Activity items, four optional distance series, a creation date and an integer version.
 * CodingFixtures helpers drive the JSON decoder. Errors are checked for case, coding path and
 * debug text, which follow the Swift Codable wording. Unknown keys are ignored, a null series and
 * an absent series both mean no series, and every absent series is written back as null.
 */
#include "ScheduleModel/Activities.hpp"

#include <string>

#include <gtest/gtest.h>

#include "Foundation/Coding/CodingTestSupport.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"

namespace {

using Foundation::Date;
using Foundation::DecodingError;
using TeskActivities::Activities;
using TeskActivities::Activity;
using TeskActivities::ActivityType;
using TeskActivities::Distance;
using Case = DecodingError::Case;

// decoded expects success; failure expects decoding to fail and returns its DecodingError.
Activities decoded(const std::string& json) { return CodingFixtures::jsonDecoded<Activities>(json); }
DecodingError failure(const std::string& json) { return CodingFixtures::jsonDecodingFailure<Activities>(json); }

// Formats a coding key the way coding paths print it in error text.
std::string key(std::string_view name) { return "CodingKeys(stringValue: \"" + std::string(name) + "\", intValue: nil)"; }
// This is the coding path prefix for the first item of activities.
const std::string firstActivity = key("activities") + R"(, _CodingKey(stringValue: "Index 0", intValue: 0))";

// An activity's type is an object with one key naming the case and an empty object as its value.
constexpr std::string_view launch = R"({"date":750614760,"duration":3600,"name":"Launch","type":{"missionMilestone":{}}})";

TEST(ActivitiesTest, DecodesADocumentAndIgnoresUnknownKeys) {
  // created may be fractional. The extra keys comment, extra and unit are skipped rather than
  // refused.
  const Activities schedule = decoded(std::string(R"({"created":86400.5,"version":2,"comment":"draft","activities":[)") +
                                      std::string(launch) +
                                      R"(,{"date":-10.25,"duration":0.5,"name":"Io","type":{"flyby":{}},"extra":[1]}],)"
                                      R"("distanceToSun":{"times":[0,1,2],"distances":[1.5e8,1.6e8],"unit":"km"}})");
  EXPECT_EQ(schedule.created(), Date(86400.5));
  EXPECT_EQ(schedule.version(), 2);
  ASSERT_EQ(schedule.activities().size(), 2u);
  EXPECT_EQ(schedule.activities()[0], Activity(Date(750614760), 3600, "Launch", ActivityType::missionMilestone));
  EXPECT_EQ(schedule.activities()[1], Activity(Date(-10.25), 0.5, "Io", ActivityType::flyby));
  ASSERT_TRUE(schedule.distanceToSun());
  // Series times are read as Dates from plain numbers.
  EXPECT_EQ(*schedule.distanceToSun(), Distance({Date(0), Date(1), Date(2)}, {1.5e8, 1.6e8}));  // lengths may differ
  EXPECT_FALSE(schedule.distanceToEarth());
}

TEST(ActivitiesTest, NullAndAbsentSeriesAreBothNoSeriesAndAreWrittenAsNull) {
  const Activities schedule =
      decoded(R"({"activities":[],"created":0,"version":1,"distanceToMars":null,)"
              R"("distanceToEarth":{"times":[5],"distances":[2.5]}})");
  EXPECT_TRUE(schedule.activities().empty());
  EXPECT_EQ(schedule.created(), Date(0));
  EXPECT_FALSE(schedule.distanceToMars());
  EXPECT_FALSE(schedule.distanceToJupiter());
  // Encoding writes keys in a fixed order: activities, the sun, earth, mars and jupiter series,
  // then created and version.
  EXPECT_EQ(Foundation::stringView(Foundation::JSONEncoder().encode(schedule)),
            R"({"activities":[],"distanceToSun":null,"distanceToEarth":{"times":[5],"distances":[2.5]},)"
            R"("distanceToMars":null,"distanceToJupiter":null,"created":0,"version":1})");
}

TEST(ActivitiesTest, RoundTripsThroughJSON) {
  // A name with quotes and a non-ASCII dash, an empty name, a negative date, an empty series and a
  // negative version all survive the round trip.
  const Activities schedule({Activity(Date(750614760.125), 86400.5, "Perijove \"34\" \u2013 Io", ActivityType::survey),
                             Activity(Date(-1), 0, "", ActivityType::other)},
                            Distance({Date(1e-5)}, {7.5e8}), std::nullopt, Distance({}, {}), std::nullopt, Date(1e9), -3);
  const auto bytes = Foundation::JSONEncoder().encode(schedule);
  EXPECT_EQ(Foundation::JSONDecoder().decode<Activities>(bytes), schedule);
}

TEST(ActivitiesTest, VersionMustBeAnIntegerThatFits) {
  // A version is accepted when it is whole and fits in Int64: 2.0 reads as 2, and
  // 9223372036854775807 is the top of that range.
  const std::pair<std::string, std::int64_t> accepted[] = {{"2", 2}, {"2.0", 2}, {"-7", -7}, {"9223372036854775807", INT64_MAX}};
  for (const auto& [version, expected] : accepted) {
    SCOPED_TRACE(version);
    EXPECT_EQ(decoded(R"({"activities":[],"created":0,"version":)" + version + "}").version(), expected);
  }
  // 2.5 is not whole, 9223372036854775808 is one past the top, and 1e19 is out of range; the
  // message prints that last one as 1e+19.
  const std::pair<std::string, std::string> refused[] = {
      {"2.5", "Parsed JSON number <2.5> does not fit in Int."},
      {"9223372036854775808", "Parsed JSON number <9223372036854775808> does not fit in Int."},
      {"1e19", "Parsed JSON number <1e+19> does not fit in Int."},
  };
  for (const auto& [version, message] : refused) {
    SCOPED_TRACE(version);
    const DecodingError error = failure(R"({"activities":[],"created":0,"version":)" + version + "}");
    EXPECT_EQ(error.caseValue(), Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription, message);
    EXPECT_EQ(Foundation::description(error.context().codingPath), "[" + key("version") + "]");
    EXPECT_EQ(error.localizedDescription(), "The data couldn\u2019t be read because it isn\u2019t in the correct format.");
  }
}

TEST(ActivitiesTest, ReportsTheFirstFaultInDecodingOrder) {
  struct Fault {
    std::string json;
    Case expected;
    std::string codingPath;
    std::string debugDescription;
  };
  const std::string badActivity = R"({"date":0,"name":"x","type":{"other":{}}})";  // no duration
  // Keys are decoded in the order activities, the series, created, then version, so each case
  // reports only its first fault. With a bad item and a numeric distanceToSun, the missing
  // duration wins. With an array for distanceToJupiter and a string version, the series fault
  // wins.
  const Fault faults[] = {
      {R"({"version":1})", Case::keyNotFound, "[]",
       "No value associated with key " + key("activities") + " (\"activities\")."},
      {R"({"activities":null,"created":0,"version":1})", Case::valueNotFound, "[" + key("activities") + "]",
       "Cannot get unkeyed decoding container -- found null value instead"},
      {R"({"activities":{},"created":0,"version":1})", Case::typeMismatch, "[" + key("activities") + "]",
       "Expected to decode Array<Any> but found a dictionary instead."},
      {"{\"activities\":[" + badActivity + R"(],"distanceToSun":1})", Case::keyNotFound, "[" + firstActivity + "]",
       "No value associated with key " + key("duration") + " (\"duration\")."},
      {R"({"activities":[],"distanceToSun":{"times":[]}})", Case::keyNotFound, "[" + key("distanceToSun") + "]",
       "No value associated with key " + key("distances") + " (\"distances\")."},
      {R"({"activities":[],"distanceToJupiter":[],"version":"1"})", Case::typeMismatch,
       "[" + key("distanceToJupiter") + "]", "Expected to decode Dictionary<String, Any> but found an array instead."},
      {R"({"activities":[]})", Case::keyNotFound, "[]", "No value associated with key " + key("created") + " (\"created\")."},
      {R"({"activities":[],"created":null,"version":1})", Case::valueNotFound, "[" + key("created") + "]",
       "Cannot get value of type Date -- found null value instead"},
      {R"({"activities":[],"created":"2024-10-14","version":1})", Case::typeMismatch, "[" + key("created") + "]",
       "Expected to decode Double but found a string instead."},
      {R"({"activities":[],"created":0})", Case::keyNotFound, "[]", "No value associated with key " + key("version") + " (\"version\")."},
      {R"({"activities":[],"created":0,"version":null})", Case::valueNotFound, "[" + key("version") + "]",
       "Cannot get value of type Int -- found null value instead"},
      {R"({"activities":[{"date":0,"duration":1,"name":"x","type":"flyby"}],"created":0,"version":1})",
       Case::typeMismatch, "[" + firstActivity + ", " + key("type") + "]",
       "Expected to decode Dictionary<String, Any> but found a string instead."},
      {R"({"activities":[{"date":0,"duration":1,"name":7,"type":{}}],"created":0,"version":1})", Case::typeMismatch,
       "[" + firstActivity + ", " + key("name") + "]", "Expected to decode String but found number instead."},
      {"[]", Case::typeMismatch, "[]", "Expected to decode Dictionary<String, Any> but found an array instead."},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.json);
    const DecodingError error = failure(fault.json);
    EXPECT_EQ(error.caseValue(), fault.expected);
    EXPECT_EQ(Foundation::description(error.context().codingPath), fault.codingPath);
    EXPECT_EQ(error.context().debugDescription, fault.debugDescription);
  }
}

TEST(ActivitiesTest, AMissingScheduleReadsAsMissing) {
  const DecodingError error = failure(R"({"version":1})");
  // A keyNotFound error reads as "missing" in its localized text.
  EXPECT_EQ(error.localizedDescription(), "The data couldn\u2019t be read because it is missing.");
  EXPECT_EQ(error.description(),
            "keyNotFound(CodingKeys(stringValue: \"activities\", intValue: nil), Swift.DecodingError.Context("
            "codingPath: [], debugDescription: \"No value associated with key CodingKeys(stringValue: "
            "\\\"activities\\\", intValue: nil) (\\\"activities\\\").\", underlyingError: nil))");
}

TEST(ActivitiesTest, BadBytesGiveNoDocument) {
  const std::string whole = R"({"activities":[],"created":0,"version":1})";
  // The inputs are empty text, plain words, a document missing its closing brace, one with an
  // extra brace, and 5000-deep nesting. All are refused as invalid JSON.
  const std::string inputs[] = {"", "not json", whole.substr(0, whole.size() - 1), whole + "}",
                                std::string(5000, '[') + std::string(5000, ']')};
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.substr(0, 60));
    const DecodingError error = failure(input);
    EXPECT_EQ(error.caseValue(), Case::dataCorrupted);
    EXPECT_EQ(error.context().debugDescription, "The given data was not valid JSON.");
  }
}

TEST(ActivitiesTest, ACloneIsIndependent) {
  Activity first(Date(10), 5, "Calibration run", ActivityType::calibration);
  // Changing the clone's name and type leaves the original as it was.
  Activity copy = first.clone();
  EXPECT_EQ(copy, first);
  copy.name = "Renamed";
  copy.type = ActivityType::operation;
  EXPECT_EQ(first.name, "Calibration run");
  EXPECT_EQ(first.type, ActivityType::calibration);
}

}  // namespace
