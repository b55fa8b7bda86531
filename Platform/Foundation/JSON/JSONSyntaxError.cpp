#include "Platform/Foundation/JSON/JSONSyntaxError.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>

#include <nlohmann/json.hpp>

#include "Platform/Foundation/Text/StringEncoding.hpp"

namespace Foundation::detail {
namespace {

// Reads the text to its first fault and keeps how far it read then; the values are not wanted.
class FaultFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    // The reader also stops at a number beyond every double, which is JSON all the same.
    if (dynamic_cast<const nlohmann::detail::parse_error*>(&error) != nullptr) bytesRead = position;
    return false;
  }

  std::optional<std::size_t> bytesRead;  // the byte that ended the reading included, the end counting as one
};

bool isStructural(char byte) { return std::string_view("{}[]:,").find(byte) != std::string_view::npos; }

bool isNumberByte(char byte) { return std::string_view("0123456789+-.eE").find(byte) != std::string_view::npos; }

// Where the token that ends at `last` begins, if it is a string, a literal or a number.
std::size_t tokenStart(std::string_view text, std::size_t last) {
  if (text[last] == '"') {
    // The opening quote: the nearest one before that no odd run of backslashes escapes.
    for (std::size_t quote = last; quote-- > 0;) {
      if (text[quote] != '"') continue;
      std::size_t backslashes = 0;
      while (backslashes < quote && text[quote - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return quote;
    }
    return last;
  }
  for (const std::string_view literal : {"true", "false", "null"}) {
    if (last + 1 >= literal.size() && text.substr(last + 1 - literal.size(), literal.size()) == literal) {
      return last + 1 - literal.size();
    }
  }
  std::size_t start = last;
  if (isNumberByte(text[last])) {
    while (start > 0 && isNumberByte(text[start - 1])) --start;
  }
  return start;
}

// The reader stops just after a whole token that may not stand where it stands, and at the byte that
// breaks a token in the making: the text breaks at the first byte of the one, at the last byte read of
// the other.
std::size_t breakingByte(std::string_view text, std::size_t last) {
  if (isStructural(text[last])) return last;
  const std::size_t start = tokenStart(text, last);
  const std::string_view token = text.substr(start, last + 1 - start);
  return start < last && nlohmann::json::accept(token.begin(), token.end()) ? start : last;
}

// The character as the message shows it: itself when it is one, its byte in hex otherwise.
std::string shownCharacter(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
  if (length > 0 && length <= text.size() - at) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()) + at, length);
    if (auto character = stringFromBytes(bytes, StringEncoding::utf8); character && !character->empty()) return *character;
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", byte);
  return hex;
}

}  // namespace

std::string JSONSyntaxError::description() const {
  std::string text = "Error Domain=NSCocoaErrorDomain Code=3840 \"" + message + "\" UserInfo={NSDebugDescription=" + message;
  if (index) text += ", NSJSONSerializationErrorIndex=" + std::to_string(*index);
  return text + "}";
}

std::optional<JSONSyntaxError> jsonSyntaxError(std::string_view text) {
  FaultFinder finder;
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &finder) || !finder.bytesRead) return std::nullopt;
  if (*finder.bytesRead > text.size()) return JSONSyntaxError{"Unexpected end of file", std::nullopt};
  const std::size_t at = breakingByte(text, *finder.bytesRead - 1);
  const std::string_view before = text.substr(0, at);
  const std::size_t newline = before.rfind('\n');
  const auto line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t column = at - (newline == std::string_view::npos ? 0 : newline + 1) + 1;
  return JSONSyntaxError{"Unexpected character '" + shownCharacter(text, at) + "' around line " + std::to_string(line) +
                             ", column " + std::to_string(column) + ".",
                         at};
}

}  // namespace Foundation::detail
