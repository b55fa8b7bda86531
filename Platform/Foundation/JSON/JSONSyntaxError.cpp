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

// How far the reader read to the first fault of syntax in `text`; none when it found none.
std::optional<std::size_t> faultReach(std::string_view text) {
  FaultFinder finder;
  (void)nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
  return finder.bytesRead;
}

bool isStructural(char byte) { return std::string_view("{}[]:,").find(byte) != std::string_view::npos; }

bool isNumberByte(char byte) { return std::string_view("0123456789+-.eE").find(byte) != std::string_view::npos; }

// The first byte of the whole string, literal or number that ends at `last`, or none.
std::optional<std::size_t> wholeTokenStart(std::string_view text, std::size_t last) {
  const auto isWhole = [&](std::size_t start) { return !faultReach(text.substr(start, last + 1 - start)); };
  if (text[last] == '"') {
    // The opening quote: the nearest one before that no odd run of backslashes escapes.
    for (std::size_t quote = last; quote-- > 0;) {
      if (text[quote] != '"') continue;
      std::size_t backslashes = 0;
      while (backslashes < quote && text[quote - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return isWhole(quote) ? std::optional(quote) : std::nullopt;
    }
    return std::nullopt;
  }
  for (const std::string_view literal : {"true", "false", "null"}) {
    if (last + 1 >= literal.size() && text.substr(last + 1 - literal.size(), literal.size()) == literal) {
      return last + 1 - literal.size();
    }
  }
  if (!isNumberByte(text[last])) return std::nullopt;
  // A number may touch the token before it: a number that ends just before a minus sign or just after a
  // leading zero ("2-1", "01"), or a literal ending in e ("true2"). It begins at the first such place
  // that makes it whole; trying those places alone keeps a long number from being tried at every byte.
  std::size_t run = last;
  while (run > 0 && isNumberByte(text[run - 1])) --run;
  for (std::size_t start = run; start <= last; ++start) {
    const char before = start > run ? text[start - 1] : '\0';
    const bool afterLeadingZero = before == '0' && (start - 1 == run || text[start - 2] == '-');
    const bool mayBegin = start == run || text[start] == '-' || afterLeadingZero || before == 'e' || before == 'E';
    if (mayBegin && isWhole(start)) return start;
  }
  return std::nullopt;
}

// The reader stops just after a whole token that may not stand where it stands, and at the byte that
// breaks a token in the making: the text breaks at the first byte of the one, at the last byte read of
// the other.
std::size_t breakingByte(std::string_view text, std::size_t last) {
  if (isStructural(text[last])) return last;
  return wholeTokenStart(text, last).value_or(last);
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
  const auto reach = faultReach(text);
  if (!reach) return std::nullopt;
  if (*reach > text.size()) return JSONSyntaxError{"Unexpected end of file", std::nullopt};
  const std::size_t at = breakingByte(text, *reach - 1);
  const std::string_view before = text.substr(0, at);
  const std::size_t newline = before.rfind('\n');
  const auto line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t column = at - (newline == std::string_view::npos ? 0 : newline + 1) + 1;
  return JSONSyntaxError{"Unexpected character '" + shownCharacter(text, at) + "' around line " + std::to_string(line) +
                             ", column " + std::to_string(column) + ".",
                         at};
}

}  // namespace Foundation::detail
