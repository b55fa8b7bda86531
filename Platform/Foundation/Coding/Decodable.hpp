#pragma once
// Decodable: the types a decoder can read. Primitives (bool, the integer types, double, std::string,
// Foundation::Date, Foundation::Data), std::vector and std::optional of Decodable types, and every type with a
// constructor `explicit T(const Foundation::Decoder&)` that reads itself, as in
//
//   explicit Pass(const Foundation::Decoder& decoder) {
//     const auto keys = decoder.container<CodingKeys>();
//     name = keys.decode<std::string>(CodingKeys::name);
//   }
//
// A type may name itself for error messages with `static Foundation::CodingTypeName codingTypeName()`.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/CodingPath.hpp"
#include "Platform/Foundation/Coding/CodingTypeName.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/JSON/JSONReading.hpp"
#include "Platform/Foundation/Time/Date.hpp"

namespace Foundation {

class Decoder;

namespace detail {

template <class T>
concept IntegerPrimitive = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                           !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                           !std::same_as<T, char32_t>;

template <class T>
concept CodingPrimitive = std::same_as<T, bool> || IntegerPrimitive<T> || std::same_as<T, double> ||
                          std::same_as<T, std::string> || std::same_as<T, Date>;

template <class T>
struct VectorElement {
  using type = void;
};
template <class U, class A>
struct VectorElement<std::vector<U, A>> {
  using type = U;
};
template <class T>
struct OptionalValue {
  using type = void;
};
template <class U>
struct OptionalValue<std::optional<U>> {
  using type = U;
};
template <class T>
concept VectorType = !std::is_void_v<typename VectorElement<T>::type>;
template <class T>
concept OptionalType = !std::is_void_v<typename OptionalValue<T>::type>;

template <class T>
struct IsDecodable : std::bool_constant<CodingPrimitive<T> || std::constructible_from<T, const Decoder&>> {};
template <class U, class A>
struct IsDecodable<std::vector<U, A>> : IsDecodable<U> {};
template <class U>
struct IsDecodable<std::optional<U>> : IsDecodable<U> {};

// A type's names as views of constant texts, made into a CodingTypeName only when an error needs one.
struct TypeNameView {
  std::string_view name;
  std::string_view qualifiedName;
  [[nodiscard]] CodingTypeName owned() const { return {std::string(name), std::string(qualifiedName)}; }
};

template <class T>
concept NamesItself = requires {
  { T::codingTypeName() } -> std::convertible_to<CodingTypeName>;
};

template <IntegerPrimitive T>
constexpr TypeNameView integerTypeName() {
  constexpr bool isSigned = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1: return isSigned ? TypeNameView{"Int8", "Swift.Int8"} : TypeNameView{"UInt8", "Swift.UInt8"};
    case 2: return isSigned ? TypeNameView{"Int16", "Swift.Int16"} : TypeNameView{"UInt16", "Swift.UInt16"};
    case 4: return isSigned ? TypeNameView{"Int32", "Swift.Int32"} : TypeNameView{"UInt32", "Swift.UInt32"};
    default: return isSigned ? TypeNameView{"Int", "Swift.Int"} : TypeNameView{"UInt", "Swift.UInt"};
  }
}

template <class T>
CodingTypeName codingTypeNameOf() {
  if constexpr (std::same_as<T, bool>) {
    return {"Bool", "Swift.Bool"};
  } else if constexpr (IntegerPrimitive<T>) {
    return integerTypeName<T>().owned();
  } else if constexpr (std::same_as<T, double>) {
    return {"Double", "Swift.Double"};
  } else if constexpr (std::same_as<T, std::string>) {
    return {"String", "Swift.String"};
  } else if constexpr (std::same_as<T, Date>) {
    return {"Date", "Foundation.Date"};
  } else if constexpr (std::same_as<T, Data>) {
    return {"Data", "Foundation.Data"};
  } else if constexpr (VectorType<T>) {
    return {"Array<Any>", "Swift.Array<Any>"};
  } else if constexpr (OptionalType<T>) {
    return {"Optional<Any>", "Swift.Optional<Any>"};
  } else if constexpr (NamesItself<T>) {
    return T::codingTypeName();
  } else {
    return {"Decodable", "Swift.Decodable"};
  }
}

// The reading of primitives and containers, written once for every format.
using Node = CodingPathNode;
[[nodiscard]] bool unboxBool(const CodingValue& value, const CodingFormat& format, const Node& node);
[[nodiscard]] std::int64_t unboxSigned(const CodingValue& value, const CodingFormat& format, const Node& node,
                                       TypeNameView type, std::int64_t minimum, std::int64_t maximum);
[[nodiscard]] std::uint64_t unboxUnsigned(const CodingValue& value, const CodingFormat& format, const Node& node,
                                          TypeNameView type, std::uint64_t maximum);
[[nodiscard]] double unboxDoubleSlow(const CodingValue& value, const CodingFormat& format, const Node& node);
[[nodiscard]] const std::string& unboxString(const CodingValue& value, const CodingFormat& format, const Node& node);
// What a container needs: null is valueNotFound for a container of a decoder, typeMismatch for one
// nested under a key or in an array.
enum class ContainerPlace { decoder, nested };
[[nodiscard]] const CodingValue::Dictionary& unboxDictionary(const CodingValue& value, const CodingFormat& format,
                                                             const Node& node, ContainerPlace place);
[[nodiscard]] const CodingValue::Array& unboxArray(const CodingValue& value, const CodingFormat& format,
                                                   const Node& node, ContainerPlace place);
[[noreturn]] void throwKeyNotFound(const Node& container, AnyCodingKey key);
// dataCorrupted at the node: "<wording> <number> does not fit in <type>.", the number as given.
[[noreturn]] void throwNumberDoesNotFit(std::string_view number, const CodingFormat& format, const Node& node,
                                        TypeNameView type);
[[noreturn]] void throwAtEnd(const Node& element, const CodingTypeName& type, std::string_view message);

inline double unboxDouble(const CodingValue& value, const CodingFormat& format, const Node& node) {
  if (const double* number = value.get<double>()) return *number;
  return unboxDoubleSlow(value, format, node);
}
[[nodiscard]] Date unboxDateSlow(const CodingValue& value, const CodingFormat& format, const Node& node);
inline Date unboxDate(const CodingValue& value, const CodingFormat& format, const Node& node) {
  if (format.datesAsNumbers) {
    if (const double* number = value.get<double>()) return Date(*number);
    if (const auto* integer = value.get<std::int64_t>()) return Date(static_cast<double>(*integer));
  }
  return unboxDateSlow(value, format, node);
}

// Bytes: base64 text in JSON (dataCorrupted "Encountered Data is not valid Base64." when it is not), a
// data node in a property list.
[[nodiscard]] Data unboxData(const CodingValue& value, const CodingFormat& format, const Node& node);
// The bytes of a base64 text as a JSON value holds them, or the dataCorrupted error at the node.
[[nodiscard]] Data dataFromBase64(std::string_view text, const Node& node);

// A stored value: a node of a value tree, or a value of a JSON text being read.
struct Stored {
  const CodingValue* tree = nullptr;
  JSONValue* json = nullptr;
  Stored(const CodingValue& value) noexcept : tree(&value) {}  // NOLINT: a tree node is a stored value
  Stored(JSONValue& value) noexcept : json(&value) {}          // NOLINT: so is a JSON value
};

template <class T>
T decodeValue(Stored value, const CodingFormat& format, const Node& node);

// dataCorrupted at the top, "Too many nested arrays or dictionaries.", when more than
// Decoder::maximumDepth containers nest in `tree` (the top one counted); looked at without recursion.
void checkTreeDepth(const CodingValue& tree);
// Reads a T from the top of a tree that nests no deeper than the decoders read.
template <class T>
[[nodiscard]] T decodeTree(const CodingValue& tree, const CodingFormat& format) {
  const Node top;
  return decodeValue<T>(tree, format, top);
}

}  // namespace detail

template <class T>
concept Decodable = detail::IsDecodable<T>::value;

}  // namespace Foundation
