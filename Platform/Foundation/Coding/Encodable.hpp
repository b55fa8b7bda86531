#pragma once
// Encodable: the types an encoder can write. Primitives (bool, the integer types, double, std::string,
// Foundation::Date), std::vector and std::optional of Encodable types (an empty optional is written as
// null), and every type with a member `void encode(Foundation::Encoder&) const`, as in
//
//   void encode(Foundation::Encoder& encoder) const {
//     auto keys = encoder.container<CodingKeys>();
//     keys.encode(name, CodingKeys::name);
//   }

#include <concepts>
#include <cstdint>
#include <optional>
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

// The writing of primitives, written once for every format.
[[nodiscard]] CodingValue boxDouble(double value, const CodingFormat& format, const Node& node);
[[nodiscard]] CodingValue boxDate(Date value, const CodingFormat& format, const Node& node);
[[nodiscard]] inline CodingValue boxUnsigned(std::uint64_t value) {
  constexpr auto largestSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return value <= largestSigned ? CodingValue::integer(static_cast<std::int64_t>(value))
                                : CodingValue::unsignedInteger(value);
}

template <class T>
void encodeValue(const T& value, CodingValue& slot, const CodingFormat& format, const Node& node);

}  // namespace detail

template <class T>
concept Encodable = detail::IsEncodable<T>::value;

}  // namespace Foundation
