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
// Asking for the keyed container twice gives the same dictionary, so a type may write its entries in
// parts. A value that writes nothing at all is stored as an empty dictionary.

#include <optional>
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
  Encoder(CodingValue& slot, const CodingFormat& format, const detail::CodingPathNode& node) noexcept
      : slot_(slot), format_(format), node_(node) {}
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Builds the tree of a value; how format encoders begin.
  template <class T>
  [[nodiscard]] static CodingValue encode(const T& value, const CodingFormat& format) {
    CodingValue tree;
    const detail::CodingPathNode top;
    detail::encodeValue(value, tree, format, top);
    return tree;
  }

  [[nodiscard]] CodingPath codingPath() const { return node_.path(); }

  template <CodingKey K>
  [[nodiscard]] KeyedEncodingContainer<K> container() {
    return {dictionarySlot(), format_, node_};
  }
  [[nodiscard]] UnkeyedEncodingContainer unkeyedContainer() { return {arraySlot(), format_, node_}; }
  [[nodiscard]] SingleValueEncodingContainer singleValueContainer() {
    used_ = true;
    return {slot_, format_, node_};
  }

 private:
  template <class T>
  friend void detail::encodeValue(const T&, CodingValue&, const CodingFormat&, const detail::Node&);

  CodingValue::Dictionary& dictionarySlot();
  CodingValue::Array& arraySlot();

  CodingValue& slot_;
  const CodingFormat& format_;
  detail::CodingPathNode node_;
  bool used_ = false;
};

namespace detail {

template <class T>
void encodeValue(const T& value, CodingValue& slot, const CodingFormat& format, const Node& node) {
  static_assert(IsEncodable<T>::value,
                "T is not Encodable: give it a member `void encode(Foundation::Encoder&) const`, or encode bool, "
                "an integer type, double, std::string, Foundation::Date, or a std::vector or std::optional of an "
                "Encodable type");
  if constexpr (std::same_as<T, bool>) {
    slot = CodingValue::boolean(value);
  } else if constexpr (IntegerPrimitive<T> && std::is_signed_v<T>) {
    slot = CodingValue::integer(value);
  } else if constexpr (IntegerPrimitive<T>) {
    slot = boxUnsigned(value);
  } else if constexpr (std::same_as<T, double>) {
    slot = boxDouble(value, format, node);
  } else if constexpr (std::same_as<T, std::string>) {
    slot = CodingValue::string(value);
  } else if constexpr (std::same_as<T, Date>) {
    slot = boxDate(value, format, node);
  } else if constexpr (VectorType<T>) {
    slot = CodingValue::array();
    auto& elements = *slot.get<CodingValue::Array>();
    elements.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
      encodeValue(value[index], elements.emplace_back(), format, Node::index(node, static_cast<int>(index)));
    }
  } else if constexpr (OptionalType<T>) {
    if (value) {
      encodeValue(*value, slot, format, node);
    } else {
      slot = CodingValue::null();
    }
  } else {
    Encoder encoder(slot, format, node);
    value.encode(encoder);
    if (!encoder.used_) slot = CodingValue::dictionary();
  }
}

}  // namespace detail

// KeyedEncodingContainer

template <CodingKey K>
template <class T>
void KeyedEncodingContainer<K>::encode(const T& value, const K& key) {
  auto& slot = insertOrAssign(entries_, codingKeyStringValue(key), CodingValue::null());
  detail::encodeValue(value, slot, format_, detail::CodingPathNode::key(node_, key));
}

template <CodingKey K>
template <CodingKey N>
KeyedEncodingContainer<N> KeyedEncodingContainer<K>::nestedContainer(const K& key) {
  auto& slot = insertOrAssign(entries_, codingKeyStringValue(key), CodingValue::dictionary());
  return {*slot.template get<CodingValue::Dictionary>(), format_, detail::CodingPathNode::key(node_, key)};
}

template <CodingKey K>
UnkeyedEncodingContainer KeyedEncodingContainer<K>::nestedUnkeyedContainer(const K& key) {
  auto& slot = insertOrAssign(entries_, codingKeyStringValue(key), CodingValue::array());
  return {*slot.template get<CodingValue::Array>(), format_, detail::CodingPathNode::key(node_, key)};
}

}  // namespace Foundation
