/*
 * Describes JSON to the decoders: the word each stored value kind goes by in JSON's terms, and one
 * shared constant holding that description.
 */
#include "Platform/Foundation/CodingFormat.hpp"

namespace Foundation {
namespace {

std::string_view jsonKind(const CodingValue& value) {
  switch (value.kind()) {
    case CodingValue::Kind::null: return "null";
    case CodingValue::Kind::boolean: return "bool";
    case CodingValue::Kind::integer:
    case CodingValue::Kind::unsignedInteger:
    case CodingValue::Kind::real:
    case CodingValue::Kind::date: return "number";
    case CodingValue::Kind::string:
    case CodingValue::Kind::data: return "a string";
    case CodingValue::Kind::array: return "an array";
    // Dictionaries, and any kind not listed above, leave the switch and are named by the return
    // below.
    case CodingValue::Kind::dictionary: break;
  }
  return "a dictionary";
}

}  // namespace

const CodingFormat& CodingFormat::json() noexcept {
  static constexpr CodingFormat format{&jsonKind, "Parsed JSON number", true, false, "JSON"};
  return format;
}

}  // namespace Foundation
