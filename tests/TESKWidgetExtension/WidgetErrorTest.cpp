#include "CountdownWidget/WidgetError.hpp"

#include <gtest/gtest.h>

namespace {

using TESKWidgetExtension::WidgetError;

TEST(WidgetErrorTest, DescribesEachCase) {
  const std::pair<WidgetError, std::string_view> cases[] = {
      {WidgetError::urlSessionError("The network is down."), "Failed URL session: The network is down."},
      {WidgetError::decodingError("It is missing."), "Failed to decode: It is missing."},
      {WidgetError::badResponse(), "Bad server response"},
      {WidgetError::wrongResponseType(), "Wrong URLSession response type"},
  };
  for (const auto& [error, description] : cases) {
    SCOPED_TRACE(description);
    EXPECT_EQ(error.description(), description);
    EXPECT_STREQ(error.what(), std::string(description).c_str());
  }
  EXPECT_EQ(WidgetError::decodingError("x").caseValue(), WidgetError::Case::decodingError);
}

}  // namespace
