#include "Platform/Foundation/JSON/JSONEncoder.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "Platform/Foundation/Coding/EncodingError.hpp"

namespace Foundation {
namespace {

class Writer {
 public:
  explicit Writer(Data& output) : output_(output) {}

  void write(const CodingValue& value) {
    switch (value.kind()) {
      case CodingValue::Kind::null: return append("null");
      case CodingValue::Kind::boolean: return append(*value.get<bool>() ? "true" : "false");
      case CodingValue::Kind::integer: return appendInteger(*value.get<std::int64_t>());
      case CodingValue::Kind::unsignedInteger: return appendInteger(*value.get<std::uint64_t>());
      case CodingValue::Kind::real: return appendNumber(*value.get<double>());
      case CodingValue::Kind::date: return appendNumber(value.get<Date>()->timeIntervalSinceReferenceDate());
      case CodingValue::Kind::string: return appendString(*value.get<std::string>());
      case CodingValue::Kind::data:
        throw EncodingError::invalidValue("data", {{}, "Bytes have no JSON form without a data strategy.", nullptr});
      case CodingValue::Kind::array: return appendArray(*value.get<CodingValue::Array>());
      case CodingValue::Kind::dictionary: return appendDictionary(*value.get<CodingValue::Dictionary>());
      case CodingValue::Kind::bigNumber: return append(value.get<CodingValue::BigNumber>()->text);  // as it was read
    }
  }

 private:
  void append(std::string_view text) { output_.insert(output_.end(), text.begin(), text.end()); }
  void append(char character) { output_.push_back(static_cast<std::uint8_t>(character)); }

  template <class Integer>
  void appendInteger(Integer value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }

  void appendNumber(double value) {
    if (!std::isfinite(value)) {
      const std::string text = numberText(value);
      throw EncodingError::invalidValue(text, {{}, "Unable to encode Double." + text + " directly in JSON.", nullptr});
    }
    append(numberText(value));
  }

  void appendString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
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

  void appendArray(const CodingValue::Array& elements) {
    append('[');
    for (std::size_t index = 0; index < elements.size(); ++index) {
      if (index > 0) append(',');
      write(elements[index]);
    }
    append(']');
  }

  void appendDictionary(const CodingValue::Dictionary& entries) {
    append('{');
    for (std::size_t index = 0; index < entries.size(); ++index) {
      if (index > 0) append(',');
      appendString(entries[index].first);
      append(':');
      write(entries[index].second);
    }
    append('}');
  }

  Data& output_;
};

}  // namespace

Data JSONEncoder::write(const CodingValue& tree) {
  Data output;
  Writer(output).write(tree);
  return output;
}

}  // namespace Foundation
