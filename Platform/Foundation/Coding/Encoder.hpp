#pragma once
// Encoder: what an Encodable type writes itself into. It hands out a keyed, an unkeyed or a
// single-value container for the value at its place in the tree being built, and knows the coding
// path to that place. Format encoders such as JSONEncoder build a CodingValue tree here and then
// write its bytes.
//
//   void Pass::encode(Foundation::Encoder& encoder) const {
//     auto keys = encoder.container<CodingKeys>();
//     keys.encode(name, CodingKeys::name);
//     keys.encodeIfPresent(durationSeconds, CodingKeys::durationSeconds);  // omitted when empty
//   }
//
// The rules are the platform's:
// - Each container holds a share of what it writes into and its own path, so it may outlive the
//   encoder, the container and the key it was made from. What it writes after its entry was replaced
//   (the key written again, set to nil) reaches nothing that is written out.
// - Asking for the keyed container twice gives the same dictionary, so a type may write its entries in
//   parts; a nested container asked again for its key is the one already there, and one asked under a
//   key that holds an encoded dictionary (array) adds to it.
// - A value is stored only once its encoding has returned: a write that throws leaves nothing, and the
//   entry a key held before stays.
// - A value that writes nothing at all is stored as an empty dictionary; at the top it is an error.
// - Where the platform stops the process (a keyed and an unkeyed container of one encoder, a single
//   value after either, a keyed container under a key that holds an array), EncodingError::invalidValue
//   at that path. A single value written again keeps the last.
// - At most maximumDepth containers nest, the top one counted, as deep as the decoders read back; the
//   innermost may hold any value but another container, which is an EncodingError.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Encodable.hpp"
#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/Coding/KeyedEncodingContainer.hpp"
#include "Platform/Foundation/Coding/SingleValueEncodingContainer.hpp"
#include "Platform/Foundation/Coding/UnkeyedEncodingContainer.hpp"

namespace Foundation {

class Encoder {
 public:
  // The most containers that nest, counting the top one: as many as JSONDecoder and
  // PropertyListDecoder read.
  static constexpr std::size_t maximumDepth = 512;

  Encoder(const CodingFormat& format, const detail::EncodingStep& step) noexcept : format_(format), step_(step) {}
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Builds the tree of a value; how format encoders begin. A type that writes nothing fails with
  // "Top-level T did not encode any values.".
  template <class T>
  [[nodiscard]] static CodingValue encode(const T& value, const CodingFormat& format) {
    const detail::EncodingPath top;
    const auto step = detail::EncodingStep::at(top);
    if constexpr (detail::EncodesItself<T>) {
      Encoder encoder(format, step);
      value.encode(encoder);
      return encoder.takeTopLevel(detail::encodedTypeName<T>());
    } else {
      return detail::encodeValue(value, format, step);
    }
  }

  [[nodiscard]] CodingPath codingPath() const { return step_.path(); }

  template <CodingKey K>
  [[nodiscard]] KeyedEncodingContainer<K> container() {
    auto entries = keyedStorage();
    return {std::move(entries), format_, path()};
  }
  [[nodiscard]] UnkeyedEncodingContainer unkeyedContainer();
  [[nodiscard]] SingleValueEncodingContainer singleValueContainer();

 private:
  template <class T>
  friend CodingValue detail::encodeValue(const T&, const CodingFormat&, const detail::EncodingStep&);

  [[nodiscard]] detail::EncoderStorage& storage() noexcept { return shared_ ? *shared_ : local_; }
  [[nodiscard]] detail::Shared<CodingValue::Dictionary> keyedStorage();
  template <class Container>
  [[nodiscard]] detail::Shared<Container> claim(detail::EncoderStorage::State kind, const char* containerName,
                                                const char* kindName);
  [[nodiscard]] const detail::EncodingPath& path();
  // What was written: an empty dictionary when nothing was.
  [[nodiscard]] CodingValue take();
  [[nodiscard]] CodingValue takeTopLevel(const std::string& typeName);

  const CodingFormat& format_;
  const detail::EncodingStep& step_;  // lives while the value's encode() runs, as the encoder does
  std::optional<detail::EncodingPath> path_;
  detail::EncoderStorage local_;
  std::shared_ptr<detail::EncoderStorage> shared_;  // once a single-value container shares the storage
};

namespace detail {

template <class T>
CodingValue encodeValue(const T& value, const CodingFormat& format, const EncodingStep& step) {
  static_assert(IsEncodable<T>::value,
                "T is not Encodable: give it a member `void encode(Foundation::Encoder&) const`, or encode bool, "
                "an integer type, double, std::string, Foundation::Date, Foundation::Data, or a std::vector or "
                "std::optional of an Encodable type");
  if constexpr (std::same_as<T, bool>) {
    return CodingValue::boolean(value);
  } else if constexpr (IntegerPrimitive<T> && std::is_signed_v<T>) {
    return CodingValue::integer(value);
  } else if constexpr (IntegerPrimitive<T>) {
    return boxUnsigned(value);
  } else if constexpr (std::same_as<T, double>) {
    return boxDouble(value, format, step);
  } else if constexpr (std::same_as<T, std::string>) {
    return boxString(value, step);
  } else if constexpr (std::same_as<T, Date>) {
    return boxDate(value, format, step);
  } else if constexpr (std::same_as<T, Data>) {
    return boxData(value, format);
  } else if constexpr (VectorType<T>) {
    checkDepth(step, true);
    CodingValue::Array elements;
    elements.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
      elements.push_back(encodeValue(value[index], format, EncodingStep::index(step, static_cast<int>(index))));
    }
    return CodingValue::array(std::move(elements));
  } else if constexpr (OptionalType<T>) {
    return value ? encodeValue(*value, format, step) : CodingValue::null();
  } else {
    Encoder encoder(format, step);
    value.encode(encoder);
    return encoder.take();
  }
}

}  // namespace detail

// KeyedEncodingContainer

template <CodingKey K>
template <class T>
void KeyedEncodingContainer<K>::encode(const T& value, const K& key) {
  const auto step = detail::EncodingStep::key(path_, key);
  detail::checkDepth(step);
  CodingValue encoded = detail::encodeValue(value, format_, step);
  detail::assignEntry(entries_, detail::checkedKey(step), std::move(encoded));
}

template <CodingKey K>
void KeyedEncodingContainer<K>::encodeNil(const K& key) {
  const auto step = detail::EncodingStep::key(path_, key);
  detail::checkDepth(step);
  detail::assignEntry(entries_, detail::checkedKey(step), CodingValue::null());
}

template <CodingKey K>
template <CodingKey N>
KeyedEncodingContainer<N> KeyedEncodingContainer<K>::nestedContainer(const K& key) {
  const auto step = detail::EncodingStep::key(path_, key);
  auto entries = detail::nestedDictionary(entries_, step);
  return {std::move(entries), format_, step.owned()};
}

template <CodingKey K>
UnkeyedEncodingContainer KeyedEncodingContainer<K>::nestedUnkeyedContainer(const K& key) {
  const auto step = detail::EncodingStep::key(path_, key);
  auto elements = detail::nestedArray(entries_, step);
  return {std::move(elements), format_, step.owned()};
}

}  // namespace Foundation
