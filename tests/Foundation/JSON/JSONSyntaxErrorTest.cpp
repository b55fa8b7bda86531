/*
 * Checks jsonSyntaxError, which scans a text and, when it is not JSON, returns a fault holding a
 * message and, where one byte is to blame, that byte's zero-based index. The message names the
 * byte with a one-based line and a column counted in bytes. A text that stops short gives
 * "Unexpected end of file" and no index. Valid texts give no fault, and a fault's description
 * prints in the platform's error format.
 */
#include "Platform/Foundation/JSON/JSONSyntaxError.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Foundation::detail::jsonSyntaxError;

TEST(JSONSyntaxErrorTest, NamesTheByteWhereTheTextBreaks) {
  // One broken text, the exact message it must give, and the byte it blames, left empty when the
  // text only ends early.
  const struct {
    std::string text;
    std::string message;
    std::optional<std::size_t> index;
  } cases[] = {
      // A byte that no token begins with, or that breaks the token it is in.
      {R"({"created": x})", "Unexpected character 'x' around line 1, column 13.", 12},
      {"tru}", "Unexpected character '}' around line 1, column 4.", 3},
      {"[1.e5]", "Unexpected character 'e' around line 1, column 4.", 3},
      {"[\"two\nlines\"]", "Unexpected character '0x0a' around line 1, column 6.", 5},
      {"[\"\xFF\"]", "Unexpected character '0xff' around line 1, column 3.", 2},
      {"{\xE2\x80\x9C" "created\xE2\x80\x9D: 0}", "Unexpected character '\xE2\x80\x9C' around line 1, column 2.", 1},
      // A whole token where it may not stand: its first byte.
      {"[1,]", "Unexpected character ']' around line 1, column 4.", 3},
      {R"({"a" 12})", "Unexpected character '1' around line 1, column 6.", 5},
      {R"([true true])", "Unexpected character 't' around line 1, column 7.", 6},
      {R"({"a":1 "say \"hi\\"})", "Unexpected character '\"' around line 1, column 8.", 7},
      {"{} x", "Unexpected character 'x' around line 1, column 4.", 3},
      {"01", "Unexpected character '1' around line 1, column 2.", 1},
      {"[2-1]", "Unexpected character '-' around line 1, column 3.", 2},
      {"[true2]", "Unexpected character '2' around line 1, column 6.", 5},
      {R"({"a" 1e400})", "Unexpected character '1' around line 1, column 6.", 5},
      // Lines and columns count from 1, columns in bytes.
      {"{\n  \"created\": 0\n  \"version\": 1\n}", "Unexpected character '\"' around line 3, column 3.", 19},
      {"[\"\xC3\xA9t\xC3\xA9\",\n  ]", "Unexpected character ']' around line 2, column 3.", 12},
      // Texts that stop short.
      {"", "Unexpected end of file", std::nullopt},
      {" \n", "Unexpected end of file", std::nullopt},
      {R"({"created":)", "Unexpected end of file", std::nullopt},
      {R"(["unclosed)", "Unexpected end of file", std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    // The fault is empty for valid JSON, so the assert ends the test before the lines below could
    // dereference an empty one.
    const auto fault = jsonSyntaxError(test.text);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->message, test.message);
    EXPECT_EQ(fault->index, test.index);
  }
}

TEST(JSONSyntaxErrorTest, FindsNoFaultInJSON) {
  // Six hundred nested arrays are still well-formed JSON and must give no fault.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // 1e400 does not fit a double but is valid syntax, so it gives no fault.
  for (const std::string& text : {std::string(R"( {"a": [1, -2.5e3, "x\"y", true, null]} )"), std::string("1e400"), deep}) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_FALSE(jsonSyntaxError(text).has_value());
  }
}

TEST(JSONSyntaxErrorTest, PrintsAsThePlatformsError) {
  // A fault with an index adds NSJSONSerializationErrorIndex to the user info; the end-of-file
  // fault below has none.
  EXPECT_EQ(jsonSyntaxError("[1,]")->description(),
            "Error Domain=NSCocoaErrorDomain Code=3840 \"Unexpected character ']' around line 1, column 4.\" "
            "UserInfo={NSDebugDescription=Unexpected character ']' around line 1, column 4., NSJSONSerializationErrorIndex=3}");
  EXPECT_EQ(jsonSyntaxError("[")->description(),
            "Error Domain=NSCocoaErrorDomain Code=3840 \"Unexpected end of file\" UserInfo={NSDebugDescription=Unexpected end of file}");
}

}  // namespace
