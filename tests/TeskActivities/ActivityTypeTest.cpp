/*
 * Checks ActivityType's six cases: their order, indices, descriptions and hashes. It also checks
 * the JSON form, a single key naming the case over an object whose contents are not read, and the
 * typeMismatch errors for a wrong key count or a non-object value, including the coding path seen
 * when the kind sits inside an Activity. The two helpers wrap the shared coding fixtures, one
 * returning the decoded value and the other the DecodingError each failing case is expected to
 * raise.
 */
#include "ScheduleModel/ActivityType.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Foundation/Coding/CodingTestSupport.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "ScheduleModel/Activity.hpp"

namespace {

using Foundation::DecodingError;
using TeskActivities::ActivityType;

ActivityType decoded(const std::string& json) { return CodingFixtures::jsonDecoded<ActivityType>(json); }
DecodingError failure(const std::string& json) { return CodingFixtures::jsonDecodingFailure<ActivityType>(json); }

TEST(ActivityTypeTest, ListsItsSixCasesWithTheirDescriptions) {
  const std::pair<ActivityType, std::string_view> cases[] = {
      {ActivityType::missionMilestone, "Milestone"}, {ActivityType::flyby, "Flyby"},
      {ActivityType::survey, "Survey"},             {ActivityType::calibration, "Calibration"},
      {ActivityType::operation, "Operation"},       {ActivityType::other, "Other"},
  };
  // The size check is fatal and comes first, so the loop below can index allCases() by position
  // without running past its end.
  ASSERT_EQ(ActivityType::allCases().size(), std::size(cases));
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const auto [kind, description] = cases[index];
    SCOPED_TRACE(description);
    EXPECT_EQ(ActivityType::allCases()[index], kind);
    EXPECT_EQ(kind.index(), index);
    EXPECT_EQ(kind.description(), description);
    EXPECT_EQ(kind.id(), kind);
    // The hash must match hashing the case's index itself; survey, at index 2, hashes like
    // std::size_t{2}.
    EXPECT_EQ(std::hash<ActivityType>{}(kind), std::hash<std::size_t>{}(index));
  }
  EXPECT_NE(ActivityType::flyby, ActivityType::survey);
}

TEST(ActivityTypeTest, IsStoredAsOneKeyHoldingAnEmptyObject) {
  const std::string keys[] = {"missionMilestone", "flyby", "survey", "calibration", "operation", "other"};
  for (const ActivityType kind : ActivityType::allCases()) {
    // Builds the expected encoding from the key table by index, so flyby (index 1) gives
    // {"flyby":{}}; the table's order must follow allCases().
    const std::string json = "{\"" + keys[kind.index()] + "\":{}}";
    SCOPED_TRACE(json);
    EXPECT_EQ(Foundation::stringView(Foundation::JSONEncoder().encode(kind)), json);
    EXPECT_EQ(decoded(json), kind);
  }
}

TEST(ActivityTypeTest, CountsOnlyKeysThatNameACase) {
  // Anything under the case key is accepted, since only the key picks the case.
  EXPECT_EQ(decoded(R"({"survey":{"target":"Io","passes":[1,2]}})"), ActivityType::survey);
  // Keys that name no case are skipped when counting, so one case key plus a stray note still
  // decodes.
  EXPECT_EQ(decoded(R"({"operation":{},"note":"not a case"})"), ActivityType::operation);
  EXPECT_EQ(decoded(R"({"flyby":{},"flyby":[]})"), ActivityType::flyby);  // the first of equal keys counts
  // Each input has other than exactly one case key: none, two distinct ones, a key differing only
  // in letter case, or one with a trailing space; keys are compared exactly.
  for (const std::string json : {"{}", R"({"flyby":{},"survey":{}})", R"({"Flyby":{}})", R"({"flyby ":{}})"}) {
    SCOPED_TRACE(json);
    const DecodingError error = failure(json);
    EXPECT_EQ(error.caseValue(), DecodingError::Case::typeMismatch);
    EXPECT_EQ(error.type().name, "ActivityType");
    EXPECT_EQ(error.context().debugDescription, "Invalid number of keys found, expected one.");
    EXPECT_EQ(error.context().underlyingError, nullptr);
  }
  // description() renders the whole error as one string, with the empty coding path and the absent
  // underlying error spelled out.
  EXPECT_EQ(failure("{}").description(),
            "typeMismatch(TeskActivities.ActivityType, Swift.DecodingError.Context(codingPath: [], debugDescription: "
            "\"Invalid number of keys found, expected one.\", underlyingError: nil))");
}

TEST(ActivityTypeTest, ACaseKeyMustHoldAnObject) {
  const std::pair<std::string, std::string> wrong[] = {
      {R"({"calibration":null})", "null"},
      {R"({"calibration":3})", "number"},
      {R"({"calibration":"now"})", "a string"},
      {R"({"calibration":[]})", "an array"},
  };
  for (const auto& [json, kind] : wrong) {
    SCOPED_TRACE(json);
    const DecodingError error = failure(json);
    EXPECT_EQ(error.caseValue(), DecodingError::Case::typeMismatch);
    // The message ends with the JSON kind actually found, taken from the table's second column.
    EXPECT_EQ(error.context().debugDescription, "Expected to decode Dictionary<String, Any> but found " + kind + " instead.");
    // The path points at the case key, one level below the top-level object.
    EXPECT_EQ(Foundation::description(error.context().codingPath),
              R"([CodingKeys(stringValue: "calibration", intValue: nil)])");
  }
  // A bare string fails before any key is looked at, with the same message as a string under a
  // key.
  const DecodingError bare = failure(R"("flyby")");
  EXPECT_EQ(bare.caseValue(), DecodingError::Case::typeMismatch);
  EXPECT_EQ(bare.context().debugDescription, "Expected to decode Dictionary<String, Any> but found a string instead.");
}

TEST(ActivityTypeTest, ReportsTheKindsContainerPath) {
  try {
    (void)Foundation::JSONDecoder().decode<TeskActivities::Activity>(
        Foundation::dataFromString(R"({"date":0,"duration":1,"name":"x","type":{"flyby":{},"survey":{}}})"));
    ADD_FAILURE() << "decoded";
  } catch (const DecodingError& error) {
    // Inside an Activity the path stops at the field holding the kind, not at either case key,
    // because the count is checked on that field's object.
    EXPECT_EQ(Foundation::description(error.context().codingPath), R"([CodingKeys(stringValue: "type", intValue: nil)])");
    EXPECT_EQ(error.context().debugDescription, "Invalid number of keys found, expected one.");
  }
}

}  // namespace
