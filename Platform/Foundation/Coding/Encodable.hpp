#pragma once
// Encodable: the types an encoder can write. Primitives (bool, the integer types, double, std::string,
// Foundation::Date, Foundation::Data), std::vector and std::optional of Encodable types (an empty optional is written as
// null), and every type with a member `void encode(Foundation::Encoder&) const`, as in
//
//   void encode(Foundation::Encoder& encoder) const {
//     auto keys = encoder.container<CodingKeys>();
//     keys.encode(name, CodingKeys::name);
//   }

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Platform/Foundation/Coding/Decodable.hpp"

namespace Foundation {

class Encoder;

namespace detail {

template <class T>
struct IsEncodable : std::bool_constant<CodingPrimitive<T> || requires(const T& value, Encoder& encoder) {
  value.encode(encoder);
}> {};
template <class U, class A>
struct IsEncodable<std::vector<U, A>> : IsEncodable<U> {};
template <class U>
struct IsEncodable<std::optional<U>> : IsEncodable<U> {};

// A type that writes itself through an Encoder, rather than a primitive, a vector or an optional.
template <class T>
concept EncodesItself = !CodingPrimitive<T> && !VectorType<T> && !OptionalType<T> && requires(const T& value, Encoder& encoder) {
  value.encode(encoder);
};

// How errors name an encoded type: its codingTypeName() when it names itself, else its own name
// without namespaces ("Pass").
[[nodiscard]] std::string encodedTypeName(const std::type_info& type);
template <class T>
[[nodiscard]] std::string encodedTypeName() {
  if constexpr (NamesItself<T> || !EncodesItself<T>) {
    return codingTypeNameOf<T>().name;
  } else {
    return encodedTypeName(typeid(T));
  }
}

// What one encoder was given: nothing yet, a keyed or an unkeyed container, or a single value.
struct EncoderStorage {
  enum class State { empty, keyed, unkeyed, single };
  State state = State::empty;
  CodingValue value;
};

// The steps of the containers, written once for every key set. Each throws EncodingError at `step`.
// At most Encoder::maximumDepth containers nest, so a value lies at most that many keys below the top.
void checkDepth(const EncodingStep& step, bool container = false);
// The key text of `step`, which must be UTF-8.
[[nodiscard]] std::string_view checkedKey(const EncodingStep& step);
// Puts `value` under `key`, in place of an earlier value under the same key, else at the end.
void assignEntry(const Shared<CodingValue::Dictionary>& entries, std::string_view key, CodingValue value);
// The dictionary (array) under the key of `step`: the one there, or a new one when the key holds none.
[[nodiscard]] Shared<CodingValue::Dictionary> nestedDictionary(const Shared<CodingValue::Dictionary>& entries,
                                                               const EncodingStep& step);
[[nodiscard]] Shared<CodingValue::Array> nestedArray(const Shared<CodingValue::Dictionary>& entries,
                                                     const EncodingStep& step);
// A new dictionary (array) appended to `elements`.
[[nodiscard]] Shared<CodingValue::Dictionary> appendedDictionary(CodingValue::Array& elements, const EncodingStep& step);
[[nodiscard]] Shared<CodingValue::Array> appendedArray(CodingValue::Array& elements, const EncodingStep& step);
// Whether a single value may be written into `storage`; the value written.
void checkSingleValue(const EncoderStorage& storage, const EncodingPath& path);
void storeSingleValue(EncoderStorage& storage, CodingValue value, const EncodingPath& path);

// The writing of primitives, written once for every format.
[[noreturn]] void refuseNonFinite(double value, const CodingFormat& format, const EncodingStep& step);
[[nodiscard]] inline CodingValue boxDouble(double value, const CodingFormat& format, const EncodingStep& step) {
  if (std::isfinite(value) || format.allowsNonFiniteNumbers) [[likely]] return CodingValue::real(value);
  refuseNonFinite(value, format, step);
}
[[nodiscard]] CodingValue boxDate(Date value, const CodingFormat& format, const EncodingStep& step);
// A text that is not UTF-8 has no form in any format: EncodingError at `step`.
[[nodiscard]] CodingValue boxString(const std::string& value, const EncodingStep& step);
// Bytes: base64 text in JSON, a data object in a property list.
[[nodiscard]] CodingValue boxData(const Data& value, const CodingFormat& format);
[[nodiscard]] inline CodingValue boxUnsigned(std::uint64_t value) {
  constexpr auto largestSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return value <= largestSigned ? CodingValue::integer(static_cast<std::int64_t>(value))
                                : CodingValue::unsignedInteger(value);
}

// The stored form of a value encoded at `step`; throws, storing nothing, when any part of it fails.
template <class T>
[[nodiscard]] CodingValue encodeValue(const T& value, const CodingFormat& format, const EncodingStep& step);

}  // namespace detail

template <class T>
concept Encodable = detail::IsEncodable<T>::value;

}  // namespace Foundation
