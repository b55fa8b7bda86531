/*
 * Tests WidgetError, one exception type with four cases; a URL session error and a decoding error
 * carry an underlying error. The tests check the description and what() text for each case, and
 * typed access to the carried error, which survives copies. They also check that loadWidgetData
 * wraps the decoder's own DecodingError along with its coding path.
 */
#include "CountdownWidget/WidgetError.hpp"

#include <gtest/gtest.h>

#include "CountdownWidget/WidgetData.hpp"
#include "Helpers/TemporaryDirectory.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Schedules.hpp"

namespace {

using TESKWidgetExtension::WidgetError;

// The text of a URL session error comes from this exception's localizedDescription.
struct NetworkDown : std::exception {
  [[nodiscard]] std::string localizedDescription() const { return "The network is down."; }
};

// Builds a keyNotFound error for key "name" under activities, with debug text "gone" and no
// underlying error.
Foundation::DecodingError missingKey() {
  return Foundation::DecodingError::keyNotFound(Foundation::AnyCodingKey("name", std::nullopt, "CodingKeys"),
                                                {{Foundation::AnyCodingKey("activities", std::nullopt, "CodingKeys")}, "gone", nullptr});
}

TEST(WidgetErrorTest, DescribesEachCase) {
  const std::pair<WidgetError, std::string_view> cases[] = {
      {WidgetError::urlSessionError(NetworkDown()), "Failed URL session: The network is down."},
      {WidgetError::decodingError(missingKey()), "Failed to decode: The data couldn\u2019t be read because it is missing."},
      {WidgetError::badResponse(), "Bad server response"},
      {WidgetError::wrongResponseType(), "Wrong URLSession response type"},
  };
  for (const auto& [error, description] : cases) {
    SCOPED_TRACE(description);
    EXPECT_EQ(error.description(), description);
    // what() returns the same text as description().
    EXPECT_STREQ(error.what(), std::string(description).c_str());
  }
  EXPECT_EQ(WidgetError::decodingError(missingKey()).caseValue(), WidgetError::Case::decodingError);
  // A case without a carried error gives null.
  EXPECT_EQ(WidgetError::badResponse().underlyingError(), nullptr);
}

TEST(WidgetErrorTest, CarriesTheErrorItselfThroughCopies) {
  const WidgetError thrown = WidgetError::decodingError(missingKey());
  const WidgetError caught = thrown;  // as a throw and a catch copy it
  // The typed accessor returns the carried error as that type, or null when it holds another type.
  const auto* error = caught.underlyingError<Foundation::DecodingError>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->caseValue(), Foundation::DecodingError::Case::keyNotFound);
  EXPECT_EQ(error->key()->stringValue(), "name");
  EXPECT_EQ(error->context().debugDescription, "gone");
  // The untyped accessor points at the same object as the typed one.
  EXPECT_EQ(caught.underlyingError(), static_cast<const std::exception*>(error));
  EXPECT_EQ(caught.underlyingError<NetworkDown>(), nullptr);
  EXPECT_NE(WidgetError::urlSessionError(NetworkDown()).underlyingError<NetworkDown>(), nullptr);
}

// The loader hands on the decoder's own error: its case and the coding path to the wrong value.
TEST(WidgetErrorTest, TheLoaderCarriesTheDecodersError) {
  std::string schedule = Schedules::json({{1, "Launch"}, {2, "Flyby"}});
  // 7 is the length of "\"Flyby\"", quotes included. Putting the number 7 there makes the second
  // name a number, so decoding fails with typeMismatch at Index 1's name.
  schedule.replace(schedule.find("\"Flyby\""), 7, "7");
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("widgetData.json", schedule);
  try {
    (void)TESKWidgetExtension::loadWidgetData(Foundation::URL::fileURL(file.string()));
    ADD_FAILURE() << "decoded";
  } catch (const WidgetError& caught) {
    const auto* error = caught.underlyingError<Foundation::DecodingError>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->caseValue(), Foundation::DecodingError::Case::typeMismatch);
    EXPECT_EQ(Foundation::description(error->context().codingPath),
              R"([CodingKeys(stringValue: "activities", intValue: nil), _CodingKey(stringValue: "Index 1", intValue: 1), )"
              R"(CodingKeys(stringValue: "name", intValue: nil)])");
    // The description is a fixed prefix followed by the decoder's localized text.
    EXPECT_EQ(caught.description(), "Failed to decode: " + error->localizedDescription());
  }
}

}  // namespace
