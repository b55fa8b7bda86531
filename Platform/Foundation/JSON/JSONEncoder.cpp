/*
 * Turns a CodingValue tree into JSON bytes: JSONEncoder::write gives a Writer one string, write
 * appends each value to it, recursing through arrays and dictionaries with a depth count, and the
 * finished string is copied into Data. Values JSON cannot hold, namely non-finite doubles, strings
 * that are not UTF-8 and containers nested too deep, throw EncodingError::invalidValue at the
 * empty coding path, and nothing is returned.
 */
#include "Platform/Foundation/JSON/JSONEncoder.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/Text/UTF8.hpp"

namespace Foundation {
namespace {

[[noreturn]] void refuse(std::string value, std::string description) {
  throw EncodingError::invalidValue(std::move(value), {{}, std::move(description), nullptr});
}

// Writes a tree into a text; trees the Encoder built pass every check, which guard the trees that
// callers build themselves.
class Writer {
 public:
  explicit Writer(std::string& output) : output_(output) {}

  // `depth` is how many containers enclose this value, so only arrays and dictionaries raise it
  // for their members.
  void write(const CodingValue& value, std::size_t depth = 0) {
    switch (value.kind()) {
      case CodingValue::Kind::null: return append("null");
      case CodingValue::Kind::boolean: return append(*value.get<bool>() ? "true" : "false");
      case CodingValue::Kind::integer: return appendInteger(*value.get<std::int64_t>());
      case CodingValue::Kind::unsignedInteger: return appendInteger(*value.get<std::uint64_t>());
      case CodingValue::Kind::real: return appendNumber(*value.get<double>());
      // A date has no JSON form of its own, so it is written as its seconds since the reference
      // date, a plain number.
      case CodingValue::Kind::date: return appendNumber(value.get<Date>()->timeIntervalSinceReferenceDate());
      case CodingValue::Kind::string: return appendString(*value.get<std::string>());
      case CodingValue::Kind::data:
        // Data is first boxed as the JSON format boxes it and then written as that string.
        return appendString(*detail::boxData(*value.get<Data>(), CodingFormat::json()).get<std::string>());
      case CodingValue::Kind::array: return appendArray(*value.get<CodingValue::Array>(), depth);
      case CodingValue::Kind::dictionary: return appendDictionary(*value.get<CodingValue::Dictionary>(), depth);
      case CodingValue::Kind::bigNumber: return append(value.get<CodingValue::BigNumber>()->text);  // as it was read
    }
  }

 private:
  void append(std::string_view text) { output_.append(text); }
  void append(char character) { output_.push_back(character); }

  template <class Integer>
  void appendInteger(Integer value) {
    // Twenty-four bytes hold any 64-bit integer, the longest being the 20 characters of
    // -9223372036854775808, so to_chars always fits.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }

  void appendNumber(double value) {
    // NaN and the infinities have no JSON spelling, so they are refused with their own text in the
    // message.
    if (!std::isfinite(value)) {
      const std::string text = numberText(value);
      refuse(text, "Unable to encode Double." + text + " directly in JSON.");
    }
    appendNumberText(output_, value);
  }

  void appendString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    // The whole string is checked before its opening quote is appended.
    if (!detail::isValidUTF8(text)) refuse("string", "Unable to encode a string that is not UTF-8.");
    append('"');
    for (const char character : text) {
      switch (character) {
        case '"': append("\\\""); break;
        case '\\': append("\\\\"); break;
        case '/': append("\\/"); break;
        case '\b': append("\\b"); break;
        case '\f': append("\\f"); break;
        case '\n': append("\\n"); break;
        case '\r': append("\\r"); break;
        case '\t': append("\\t"); break;
        default: {
          const auto byte = static_cast<unsigned char>(character);
          if (byte >= 0x20) {
            append(character);
          } else {
            append("\\u00");
            append(hex[byte >> 4]);
            append(hex[byte & 0xF]);
          }
        }
      }
    }
    append('"');
  }

  // The container at `depth` (the top one at 0): at most maximumDepth of them nest.
  static void checkDepth(std::size_t depth) {
    // Depth 0 is the top container, so with a maximumDepth of N the depths 0 to N-1 pass and
    // exactly N containers may nest.
    if (depth >= Encoder::maximumDepth) {
      refuse("container", "Unable to encode a value nested more than " + std::to_string(Encoder::maximumDepth) +
                              " levels deep.");
    }
  }

  void appendArray(const CodingValue::Array& elements, std::size_t depth) {
    checkDepth(depth);
    append('[');
    for (std::size_t index = 0; index < elements.size(); ++index) {
      if (index > 0) append(',');
      write(elements[index], depth + 1);
    }
    append(']');
  }

  void appendDictionary(const CodingValue::Dictionary& entries, std::size_t depth) {
    checkDepth(depth);
    append('{');
    for (std::size_t index = 0; index < entries.size(); ++index) {
      if (index > 0) append(',');
      // Keys go through the same escaping and UTF-8 check as values, in the dictionary's own
      // order.
      appendString(entries[index].first);
      append(':');
      write(entries[index].second, depth + 1);
    }
    append('}');
  }

  std::string& output_;
};

}  // namespace

Data JSONEncoder::write(const CodingValue& tree) {
  std::string output;
  Writer(output).write(tree);
  return Data(output.begin(), output.end());
}

}  // namespace Foundation
