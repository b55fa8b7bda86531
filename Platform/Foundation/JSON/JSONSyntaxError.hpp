#pragma once
// JSONSyntaxError: where a text that is not JSON breaks, told as the platform's JSON reader tells it in
// the error beneath "The given data was not valid JSON.", so that whoever wrote the text can find the
// place. Internal to the JSON decoder.
//
//   const auto fault = Foundation::detail::jsonSyntaxError("{\"created\": x}");
//   fault->message;        // "Unexpected character 'x' around line 1, column 13."
//   *fault->index;         // 12
//   fault->description();  // Error Domain=NSCocoaErrorDomain Code=3840 "Unexpected character 'x' around
//                          // line 1, column 13." UserInfo={NSDebugDescription=Unexpected character 'x'
//                          // around line 1, column 13., NSJSONSerializationErrorIndex=12}

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation::detail {

struct JSONSyntaxError {
  // "Unexpected character 'x' around line L, column C.", lines and columns counted from 1 and columns
  // in bytes, as the platform counts them; "Unexpected end of file" for a text that stops short.
  std::string message;
  // The byte at which the text stops being JSON; none at the end of the text, where the platform gives none.
  std::optional<std::size_t> index;

  // The platform's printed form of the error.
  [[nodiscard]] std::string description() const;
};

// The first place where the UTF-8 `text` cannot go on as JSON: the first byte of a token that may not
// stand where it stands, or the byte that breaks a token in the making. None when the text is JSON, or
// when what the JSON reader refused in it is no fault of syntax (a number beyond every double).
[[nodiscard]] std::optional<JSONSyntaxError> jsonSyntaxError(std::string_view text);

}  // namespace Foundation::detail
