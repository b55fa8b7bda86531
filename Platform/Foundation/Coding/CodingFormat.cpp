/*
 * Defines the two fixed rule sets the shared coders read. Each has its own wording for the kind of
 * a found value in type-mismatch messages, and its own choices for how dates, bytes and non-finite
 * numbers are stored.
 */
#include "Platform/Foundation/Coding/CodingFormat.hpp"

namespace Foundation {
namespace {

// JSON stores dates as numbers, so a date counts as a number here, as every numeric kind does,
// with no article. Bytes are stored as base64 text, so they count as "a string".
std::string_view jsonKind(const CodingValue& value) {
  switch (value.kind()) {
    case CodingValue::Kind::null: return "null";
    case CodingValue::Kind::boolean: return "bool";
    case CodingValue::Kind::integer:
    case CodingValue::Kind::unsignedInteger:
    case CodingValue::Kind::real:
    case CodingValue::Kind::date:
    case CodingValue::Kind::bigNumber: return "number";
    case CodingValue::Kind::string:
    case CodingValue::Kind::data: return "a string";
    case CodingValue::Kind::array: return "an array";
    case CodingValue::Kind::dictionary: break;
  }
  // The dictionary case breaks out of the switch to this return, which also gives a result for a
  // kind the switch does not list.
  return "a dictionary";
}

// Dates and bytes are nodes of their own in a property list, so each keeps its own wording, and a
// bigNumber counts as a real number.
std::string_view propertyListKind(const CodingValue& value) {
  switch (value.kind()) {
    case CodingValue::Kind::null: return "null";
    case CodingValue::Kind::boolean: return "a boolean";
    case CodingValue::Kind::integer:
    case CodingValue::Kind::unsignedInteger: return "an integer";
    case CodingValue::Kind::real:
    case CodingValue::Kind::bigNumber: return "a real number";
    case CodingValue::Kind::date: return "a date";
    case CodingValue::Kind::string: return "a string";
    case CodingValue::Kind::data: return "a data value";
    case CodingValue::Kind::array: return "an array";
    case CodingValue::Kind::dictionary: break;
  }
  return "a dictionary";
}

}  // namespace

const CodingFormat& CodingFormat::json() noexcept {
  // Fields in declaration order: kind wording, number wording, integer wording, datesAsNumbers,
  // allowsNonFiniteNumbers, formatName, dataAsBase64. JSON uses one wording for both number
  // messages, for example "Parsed JSON number <128> does not fit in Int8."
  static constexpr CodingFormat format{&jsonKind, "Parsed JSON number", "Parsed JSON number", true, false, "JSON", true};
  return format;
}

const CodingFormat& CodingFormat::propertyList() noexcept {
  // The property list has two number wordings: "Property list number <2.5> does not fit in Int."
  // and "Parsed property list number <128> does not fit in Int8." Dates and data stay nodes, and
  // non-finite numbers are allowed.
  static constexpr CodingFormat format{&propertyListKind, "Property list number", "Parsed property list number", false,
                                         true, "property list", false};
  return format;
}

}  // namespace Foundation
