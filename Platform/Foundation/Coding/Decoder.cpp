/*
 * Reads typed values and containers out of a CodingValue tree in the same way for every format,
 * throwing the DecodingError that the platform reports for each failure. Every number read runs
 * through one order of checks: null gives valueNotFound, a kind that is not a number gives
 * typeMismatch, and then the stored form is range-checked. A double must also be a whole number
 * below a power-of-two bound. Keyed lookups search short dictionaries in order and build a hash
 * index once a dictionary is larger. The unkeyed container members read from either a JSON value
 * or a tree node.
 */
#include "Platform/Foundation/Coding/Decoder.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "Platform/Foundation/Coding/KeyIndex.hpp"

namespace Foundation::detail {
namespace {

// Views of constant literals, turned into owned CodingTypeNames only when an error is actually
// thrown.
constexpr TypeNameView doubleName{"Double", "Swift.Double"};
constexpr TypeNameView stringName{"String", "Swift.String"};
constexpr TypeNameView boolName{"Bool", "Swift.Bool"};
constexpr TypeNameView dateName{"Date", "Foundation.Date"};
constexpr TypeNameView dataName{"Data", "Foundation.Data"};
constexpr TypeNameView dictionaryName{"Dictionary<String, Any>", "Swift.Dictionary<Swift.String, Any>"};
constexpr TypeNameView arrayName{"Array<Any>", "Swift.Array<Any>"};

// The found kind is named by the format, so one message shape serves both JSON and property lists.
[[noreturn]] void throwTypeMismatch(const CodingValue& value, const CodingFormat& format, const Node& node,
                                    TypeNameView type) {
  throw DecodingError::typeMismatch(
      type.owned(), {node.path(),
                     "Expected to decode " + std::string(type.name) + " but found " +
                         std::string(format.kindDescription(value)) + " instead.",
                     nullptr});
}

[[noreturn]] void throwValueNotFound(const Node& node, TypeNameView type) {
  throw DecodingError::valueNotFound(
      type.owned(), {node.path(), "Cannot get value of type " + std::string(type.name) + " -- found null value instead",
                     nullptr});
}

// The number is wrapped in angle brackets, so reading 300 into UInt8 gives "<wording> <300> does
// not fit in UInt8."
[[noreturn]] void throwDoesNotFit(std::string_view wording, std::string_view number, const Node& node, TypeNameView type) {
  throw DecodingError::dataCorrupted({node.path(),
                                      std::string(wording) + " <" + std::string(number) + "> does not fit in " +
                                          std::string(type.name) + ".",
                                      nullptr});
}

// Only for values that isNumber accepts. The last line assumes a Date, which reaches here only
// when the format stores dates as numbers.
std::string numberDescription(const CodingValue& value) {
  if (const auto* integer = value.get<std::int64_t>()) return std::to_string(*integer);
  if (const auto* large = value.get<std::uint64_t>()) return std::to_string(*large);
  if (const auto* real = value.get<double>()) return numberText(*real);
  if (const auto* big = value.get<CodingValue::BigNumber>()) return big->text;
  return numberText(value.get<Date>()->timeIntervalSinceReferenceDate());
}

// Stored integers use the format's integer wording. Reals, big numbers and dates use its number
// wording.
[[noreturn]] void throwDoesNotFit(const CodingValue& value, const CodingFormat& format, const Node& node,
                                  TypeNameView type) {
  const bool integer = value.kind() == CodingValue::Kind::integer || value.kind() == CodingValue::Kind::unsignedInteger;
  throwDoesNotFit(integer ? format.integerWording : format.numberWording, numberDescription(value), node, type);
}

// A date counts as a number only in a format that stores it as seconds.
bool isNumber(const CodingValue& value, const CodingFormat& format) {
  switch (value.kind()) {
    case CodingValue::Kind::integer:
    case CodingValue::Kind::unsignedInteger:
    case CodingValue::Kind::real:
    case CodingValue::Kind::bigNumber:
      return true;
    case CodingValue::Kind::date:
      return format.datesAsNumbers;
    default:
      return false;
  }
}

// The number as a double, whatever its stored form; only for values that isNumber accepts. A number
// beyond every double does not fit in one.
double asDouble(const CodingValue& value, const CodingFormat& format, const Node& node) {
  // Integer reads reject big numbers before they get here, so this branch is reached only when a
  // Double is read.
  if (const auto* big = value.get<CodingValue::BigNumber>()) {
    if (!big->value) throwDoesNotFit(value, format, node, doubleName);
    return *big->value;
  }
  if (const auto* integer = value.get<std::int64_t>()) return static_cast<double>(*integer);
  if (const auto* large = value.get<std::uint64_t>()) return static_cast<double>(*large);
  if (const auto* real = value.get<double>()) return *real;
  return value.get<Date>()->timeIntervalSinceReferenceDate();
}

// Null and wrong kinds, checked the same way for every number type.
void requireNumber(const CodingValue& value, const CodingFormat& format, const Node& node, TypeNameView type) {
  // Null is checked before kind, so a null reports valueNotFound and not typeMismatch.
  if (value.isNull()) throwValueNotFound(node, type);
  if (!isNumber(value, format)) throwTypeMismatch(value, format, node, type);
}

// A double that is a whole number in [minimum, limit), where limit is a power of two one past the range.
bool holdsWhole(double number, double minimum, double limit) {
  // NaN fails the trunc comparison. Infinity passes it but fails one of the bounds.
  return std::trunc(number) == number && number >= minimum && number < limit;
}

}  // namespace

void throwNumberDoesNotFit(std::string_view number, const CodingFormat& format, const Node& node, TypeNameView type) {
  throwDoesNotFit(format.numberWording, number, node, type);
}

bool unboxBool(const CodingValue& value, const CodingFormat& format, const Node& node) {
  if (const bool* flag = value.get<bool>()) return *flag;
  throwTypeMismatch(value, format, node, boolName);  // null included, as the platform reports it
}

std::int64_t unboxSigned(const CodingValue& value, const CodingFormat& format, const Node& node, TypeNameView type,
                         std::int64_t minimum, std::int64_t maximum) {
  requireNumber(value, format, node, type);
  if (const auto* integer = value.get<std::int64_t>()) {
    if (*integer < minimum || *integer > maximum) throwDoesNotFit(value, format, node, type);
    return *integer;
  }
  // An unsignedInteger node holds only values above the int64 range, and a big number lies beyond
  // the 64-bit ranges, so neither fits any signed type.
  if (value.get<std::uint64_t>() != nullptr || value.get<CodingValue::BigNumber>() != nullptr) {
    throwDoesNotFit(value, format, node, type);
  }
  // Only a real, or a date read as seconds, can reach this line.
  const double number = asDouble(value, format, node);
  // Bounds as doubles: -2^(n-1) is exact, 2^(n-1) is one past the largest value.
  const double limit = -static_cast<double>(minimum);
  if (!holdsWhole(number, static_cast<double>(minimum), limit)) throwDoesNotFit(value, format, node, type);
  const auto whole = static_cast<std::int64_t>(number);
  // The limit comes from minimum alone, so this check keeps maximum binding whenever it lies below
  // -minimum - 1.
  if (whole > maximum) throwDoesNotFit(value, format, node, type);
  return whole;
}

std::uint64_t unboxUnsigned(const CodingValue& value, const CodingFormat& format, const Node& node, TypeNameView type,
                            std::uint64_t maximum) {
  requireNumber(value, format, node, type);
  if (const auto* integer = value.get<std::int64_t>()) {
    // The sign is checked first, so the cast to unsigned never wraps a negative value.
    if (*integer < 0 || static_cast<std::uint64_t>(*integer) > maximum) throwDoesNotFit(value, format, node, type);
    return static_cast<std::uint64_t>(*integer);
  }
  if (const auto* large = value.get<std::uint64_t>()) {
    if (*large > maximum) throwDoesNotFit(value, format, node, type);
    return *large;
  }
  if (value.get<CodingValue::BigNumber>() != nullptr) throwDoesNotFit(value, format, node, type);
  const double number = asDouble(value, format, node);
  // Computing maximum + 1 would wrap to 0 for UInt64, so the halving avoids that. For UInt8, 255 /
  // 2 + 1 = 128, and 128 × 2 = 256. For UInt64 the result is 2^63 × 2 = 2^64, exact as a double.
  const double limit = static_cast<double>(maximum / 2 + 1) * 2;  // 2^n, exactly
  if (!holdsWhole(number, 0, limit)) throwDoesNotFit(value, format, node, type);
  // The earlier check puts number in [0, 2^n), so the cast is in range.
  const auto whole = static_cast<std::uint64_t>(number);
  if (whole > maximum) throwDoesNotFit(value, format, node, type);
  return whole;
}

double unboxDoubleSlow(const CodingValue& value, const CodingFormat& format, const Node& node) {
  requireNumber(value, format, node, doubleName);
  return asDouble(value, format, node);
}

const std::string& unboxString(const CodingValue& value, const CodingFormat& format, const Node& node) {
  // The returned reference points into the tree, so the tree must outlive the caller's use of it.
  if (const auto* text = value.get<std::string>()) return *text;
  if (value.isNull()) throwValueNotFound(node, stringName);
  throwTypeMismatch(value, format, node, stringName);
}

Date unboxDateSlow(const CodingValue& value, const CodingFormat& format, const Node& node) {
  // Null is tested first so that it reports Date, not the Double that the number path would name.
  if (value.isNull()) throwValueNotFound(node, dateName);
  if (format.datesAsNumbers) {
    // A date is its seconds since the reference date: read as a Double, and a wrong kind says so.
    return Date(unboxDoubleSlow(value, format, node));
  }
  if (const auto* date = value.get<Date>()) return *date;
  throwTypeMismatch(value, format, node, dateName);
}

Data unboxData(const CodingValue& value, const CodingFormat& format, const Node& node) {
  // Returns a copy of the stored bytes.
  if (const auto* bytes = value.get<Data>()) return *bytes;
  if (value.isNull()) throwValueNotFound(node, dataName);
  // JSON holds the bytes as a text, and a value of another kind is reported as not being one.
  if (format.dataAsBase64) return dataFromBase64(unboxString(value, format, node), node);
  throwTypeMismatch(value, format, node, dataName);
}

// Base64 as the platform reads it by default: the alphabet with '+' and '/', whole groups of four,
// padded with '=' at the end only, nothing else in between.
Data dataFromBase64(std::string_view text, const Node& node) {
  // Declared to return Data so that `return corrupted()` type-checks inside this function. It
  // always throws.
  const auto corrupted = [&node]() -> Data {
    throw DecodingError::dataCorrupted({node.path(), "Encountered Data is not valid Base64.", nullptr});
  };
  // An empty text passes this check and gives no bytes.
  if (text.size() % 4 != 0) return corrupted();
  std::size_t padding = 0;
  // A non-empty text here has at least four characters, so text[size - 2] is in range. "xx=="
  // gives padding 2 and "xxx=" gives padding 1.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Data bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  const std::size_t digits = text.size() - padding;
  // Each digit shifts six bits into group. Every fourth digit completes 24 bits, which are written
  // out as three bytes before group is cleared.
  for (std::size_t index = 0; index < digits; ++index) {
    const char character = text[index];
    const int value = base64Digit(character);
    if (value < 0) return corrupted();
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (index % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  // The last group's 2 or 3 digits hold 1 or 2 bytes.
  if (padding == 2) bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  // Three leftover digits hold 18 bits, of which the top 16 are data. Shifting right by 10 and by
  // 2 takes the two bytes, and the cast keeps the low 8 bits of each. With two digits, 12 bits are
  // held and a shift right by 4 gives one byte.
  if (padding == 1) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

const CodingValue::Dictionary& unboxDictionary(const CodingValue& value, const CodingFormat& format, const Node& node,
                                               ContainerPlace place) {
  if (const auto* entries = value.get<CodingValue::Dictionary>()) return *entries;
  // Only a decoder's own container turns null into valueNotFound. A nested null falls through to
  // typeMismatch.
  if (value.isNull() && place == ContainerPlace::decoder) {
    throw DecodingError::valueNotFound(dictionaryName.owned(),
                                       {node.path(), "Cannot get keyed decoding container -- found null value instead",
                                        nullptr});
  }
  throwTypeMismatch(value, format, node, dictionaryName);
}

const CodingValue::Array& unboxArray(const CodingValue& value, const CodingFormat& format, const Node& node,
                                     ContainerPlace place) {
  if (const auto* elements = value.get<CodingValue::Array>()) return *elements;
  if (value.isNull() && place == ContainerPlace::decoder) {
    throw DecodingError::valueNotFound(
        arrayName.owned(), {node.path(), "Cannot get unkeyed decoding container -- found null value instead", nullptr});
  }
  throwTypeMismatch(value, format, node, arrayName);
}

void checkTreeDepth(const CodingValue& tree) {
  // A scalar at the top nests nothing, so there is nothing to check.
  if (!tree.isContainer()) return;
  // Depth first, on a stack of the containers on the way down to the one looked into, each with the
  // position of the next child to look at: as deep as the limit at most, so it takes no allocation.
  struct Step {
    const CodingValue* container;
    std::size_t next;
  };
  // There is one slot per allowed level, so reaching the limit and finding one more container
  // below means the tree nests too deeply.
  std::array<Step, Decoder::maximumDepth> way;
  std::size_t depth = 1;  // the top one counted
  way[0] = {&tree, 0};
  while (depth > 0) {
    // A reference is taken so that advancing next is kept. When a deeper level pops, the scan of
    // this container resumes where it stopped.
    Step& step = way[depth - 1];
    const CodingValue* below = nullptr;
    if (const auto* elements = step.container->get<CodingValue::Array>()) {
      // Scalar children are skipped. The scan stops at the first container child so that it can be
      // descended into.
      while (step.next < elements->size() && below == nullptr) {
        const CodingValue& element = (*elements)[step.next++];
        if (element.isContainer()) below = &element;
      }
    } else {
      // Every step holds a container, so a step that is not an array is a dictionary.
      const auto& entries = *step.container->get<CodingValue::Dictionary>();
      while (step.next < entries.size() && below == nullptr) {
        const CodingValue& value = entries[step.next++].second;
        if (value.isContainer()) below = &value;
      }
    }
    // No container children are left at this level, so it is popped.
    if (below == nullptr) {
      --depth;
    } else if (depth == way.size()) {
      // The path is empty because the error belongs to the whole tree, not to a node.
      throw DecodingError::dataCorrupted({{}, "Too many nested arrays or dictionaries.", nullptr});
    } else {
      way[depth++] = {below, 0};
    }
  }
}

void throwKeyNotFound(const Node& container, AnyCodingKey key) {
  std::string message =
      "No value associated with key " + key.description() + " (\"" + key.stringValue() + "\").";
  // The key is moved only after the message has been built from it.
  throw DecodingError::keyNotFound(std::move(key), {container.path(), std::move(message), nullptr});
}

void throwAtEnd(const Node& element, const CodingTypeName& type, std::string_view message) {
  throw DecodingError::valueNotFound(type, {element.path(), std::string(message), nullptr});
}

// The first entry of each key, by its text.
struct EntryFinder::Index {
  KeyIndex positions;
};

// Defined here because Index is a complete type only in this file.
void EntryFinder::DropIndex::operator()(Index* index) const noexcept { std::default_delete<Index>()(index); }

std::size_t EntryFinder::search(const CodingValue::Dictionary& entries, std::string_view key) {
  // Fewer entries are compared one by one, which costs less than any index.
  constexpr std::size_t indexedFrom = 16;
  std::size_t found = none;
  // In the linear case the first matching entry in order wins, and the loop stops at it.
  if (entries.size() <= indexedFrom) {
    for (std::size_t position = 0; position < entries.size() && found == none; ++position) {
      if (entries[position].first == key) found = position;
    }
  } else {
    const auto keyAt = [&entries](std::size_t position) { return std::string_view(entries[position].first); };
    // The index is built once, over the entries as they are at the first search of a large
    // dictionary, and later searches by this finder reuse it.
    if (index_ == nullptr) {
      auto made = std::make_unique<Index>();
      made->positions.reserve(keyAt, entries.size());
      for (std::size_t position = 0; position < entries.size(); ++position)
        (void)made->positions.add(keyAt, entries[position].first, keyHash(entries[position].first), position);
      index_.reset(made.release());
    }
    found = index_->positions.find(keyAt, key, keyHash(key));
  }
  // next_ moves one past the entry found. A miss leaves it unchanged.
  if (found != none) next_ = found + 1;
  return found;
}

}  // namespace Foundation::detail

namespace Foundation {

bool UnkeyedDecodingContainer::decodeNil() {
  if (isAtEnd()) {
    detail::throwAtEnd(currentNode(), {"Optional<Any>", "Swift.Optional<Any>"}, "Unkeyed container is at end.");
  }
  const detail::Stored element = current();
  // The element is read from whichever source this container was built on. A non-null element
  // returns false without advancing, so it can still be decoded.
  if (!(element.json != nullptr ? detail::jsonIsNull(*element.json) : element.tree->isNull())) return false;
  step();
  return true;
}

UnkeyedDecodingContainer UnkeyedDecodingContainer::nestedUnkeyedContainer() {
  if (isAtEnd()) {
    detail::throwAtEnd(currentNode(), {"UnkeyedDecodingContainer", "Swift.UnkeyedDecodingContainer"},
                       "Cannot get nested unkeyed container -- unkeyed container is at end.");
  }
  // The child node is taken before stepping, so errors name this element's path.
  const auto child = currentNode();
  if (json_ != nullptr) {
    auto& nested = detail::jsonOpenArray(detail::jsonElement(*json_), child, detail::ContainerPlace::nested);
    step();  // takes effect when this container is used again
    return {nested, format_, detail::OwnStep{child}};
  }
  // index_ advances only after the array has opened successfully, so a failed open leaves the
  // container at the same element.
  const auto& elements = detail::unboxArray((*elements_)[index_], format_, child, detail::ContainerPlace::nested);
  ++index_;
  return {elements, format_, detail::OwnStep{child}};
}

}  // namespace Foundation
