#pragma once
// Decoder: what a Decodable type reads itself from. It hands out a keyed, an unkeyed or a
// single-value container over the value at its place in the stored tree, and knows the coding path
// to that place. Format decoders such as JSONDecoder read their bytes into a CodingValue tree and
// start here.
//
//   struct Pass {
//     std::string name;
//     std::optional<double> durationSeconds;
//     enum class CodingKeys { name, durationSeconds };
//     friend constexpr auto codingKeyTable(CodingKeys) {
//       return std::to_array<std::string_view>({"name", "duration_s"});
//     }
//     explicit Pass(const Foundation::Decoder& decoder) {
//       const auto keys = decoder.container<CodingKeys>();  // typeMismatch unless a dictionary
//       name = keys.decode<std::string>(CodingKeys::name);
//       durationSeconds = keys.decodeIfPresent<double>(CodingKeys::durationSeconds);
//     }
//   };
//
// Numbers are checked against the type asked for: 2.0 reads as the Int 2, but 2.5 or 1e20 as an Int
// fail with dataCorrupted ("Parsed JSON number <2.5> does not fit in Int.") at the value's path.

#include <optional>
#include <vector>

#include "Platform/Foundation/CodingKey.hpp"
#include "Platform/Foundation/Decodable.hpp"
#include "Platform/Foundation/DecodingError.hpp"
#include "Platform/Foundation/KeyedDecodingContainer.hpp"
#include "Platform/Foundation/SingleValueDecodingContainer.hpp"
#include "Platform/Foundation/UnkeyedDecodingContainer.hpp"

namespace Foundation {

class Decoder {
 public:
  Decoder(const CodingValue& value, const CodingFormat& format, const detail::CodingPathNode& node) noexcept
      : value_(value), format_(format), node_(node) {}
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Reads a T from the top of a tree; how format decoders begin.
  template <class T>
  [[nodiscard]] static T decode(const CodingValue& tree, const CodingFormat& format) {
    const detail::CodingPathNode top;
    return detail::decodeValue<T>(tree, format, top);
  }

  [[nodiscard]] CodingPath codingPath() const { return node_.path(); }

  // valueNotFound for null, typeMismatch for anything but a dictionary.
  template <CodingKey K>
  [[nodiscard]] KeyedDecodingContainer<K> container() const {
    return {detail::unboxDictionary(value_, format_, node_, detail::ContainerPlace::decoder), format_, node_};
  }
  // valueNotFound for null, typeMismatch for anything but an array.
  [[nodiscard]] UnkeyedDecodingContainer unkeyedContainer() const {
    return {detail::unboxArray(value_, format_, node_, detail::ContainerPlace::decoder), format_, node_};
  }
  [[nodiscard]] SingleValueDecodingContainer singleValueContainer() const { return {value_, format_, node_}; }

 private:
  const CodingValue& value_;
  const CodingFormat& format_;
  detail::CodingPathNode node_;
};

namespace detail {

template <class T>
T decodeValue(const CodingValue& value, const CodingFormat& format, const Node& node) {
  static_assert(IsDecodable<T>::value,
                "T is not Decodable: give it a constructor `explicit T(const Foundation::Decoder&)`, or decode "
                "bool, an integer type, double, std::string, Foundation::Date, or a std::vector or std::optional "
                "of a Decodable type");
  if constexpr (std::same_as<T, bool>) {
    return unboxBool(value, format, node);
  } else if constexpr (IntegerPrimitive<T> && std::is_signed_v<T>) {
    return static_cast<T>(unboxSigned(value, format, node, integerTypeName<T>(), std::numeric_limits<T>::min(),
                                      std::numeric_limits<T>::max()));
  } else if constexpr (IntegerPrimitive<T>) {
    return static_cast<T>(unboxUnsigned(value, format, node, integerTypeName<T>(), std::numeric_limits<T>::max()));
  } else if constexpr (std::same_as<T, double>) {
    return unboxDouble(value, format, node);
  } else if constexpr (std::same_as<T, std::string>) {
    return unboxString(value, format, node);
  } else if constexpr (std::same_as<T, Date>) {
    return unboxDate(value, format, node);
  } else if constexpr (VectorType<T>) {
    using Element = typename VectorElement<T>::type;
    const auto& elements = unboxArray(value, format, node, ContainerPlace::decoder);
    T result;
    result.reserve(elements.size());
    for (std::size_t index = 0; index < elements.size(); ++index) {
      if constexpr (std::same_as<Element, double>) {
        // Long series of numbers: read the usual case without making a path step for it.
        if (const double* number = elements[index].get<double>()) {
          result.push_back(*number);
          continue;
        }
      }
      result.push_back(decodeValue<Element>(elements[index], format, Node::index(node, static_cast<int>(index))));
    }
    return result;
  } else if constexpr (OptionalType<T>) {
    if (value.isNull()) return std::nullopt;
    return decodeValue<typename OptionalValue<T>::type>(value, format, node);
  } else {
    const Decoder decoder(value, format, node);
    return T(decoder);
  }
}

}  // namespace detail

// KeyedDecodingContainer

template <CodingKey K>
std::vector<K> KeyedDecodingContainer<K>::allKeys() const {
  std::vector<K> keys;
  for (const auto& entry : entries_) {
    if (auto key = makeCodingKey<K>(std::string_view(entry.first))) keys.push_back(std::move(*key));
  }
  return keys;
}

template <CodingKey K>
const std::pair<std::string, CodingValue>* KeyedDecodingContainer<K>::find(const K& key) const {
  const std::string_view text = codingKeyStringValue(key);
  for (const auto& entry : entries_) {
    if (entry.first == text) return &entry;
  }
  if constexpr (detail::KeyFromStringHook<K>) {
    // A key set that compares texts its own way (by canonical equivalence, say) also owns stored texts
    // whose bytes differ from its key's text: the entry that allKeys() turned into this key.
    for (const auto& entry : entries_) {
      if (codingKeyLookup(K{}, std::string_view(entry.first)) == key) return &entry;
    }
  }
  return nullptr;
}

template <CodingKey K>
const CodingValue& KeyedDecodingContainer<K>::valueFor(const K& key) const {
  const auto* entry = find(key);
  if (entry == nullptr) detail::throwKeyNotFound(node_, anyCodingKey(key));
  return entry->second;
}

template <CodingKey K>
detail::CodingPathNode KeyedDecodingContainer<K>::childNode(const K& key) const {
  auto child = detail::CodingPathNode::key(node_, key);
  if constexpr (std::same_as<K, AnyCodingKey>) {
    // The caller's key may be gone before the path is read: take the texts that outlive it.
    child.typeName = "_CodingKey";
    if (const auto* entry = find(key)) child.text = entry->first;
  }
  return child;
}

template <CodingKey K>
template <class T>
T KeyedDecodingContainer<K>::decode(const K& key) const {
  return detail::decodeValue<T>(valueFor(key), format_, childNode(key));
}

template <CodingKey K>
template <class T>
std::optional<T> KeyedDecodingContainer<K>::decodeIfPresent(const K& key) const {
  const auto* entry = find(key);
  if (entry == nullptr || entry->second.isNull()) return std::nullopt;
  return detail::decodeValue<T>(entry->second, format_, childNode(key));
}

template <CodingKey K>
template <CodingKey N>
KeyedDecodingContainer<N> KeyedDecodingContainer<K>::nestedContainer(const K& key) const {
  const CodingValue& value = valueFor(key);
  const auto child = childNode(key);
  return {detail::unboxDictionary(value, format_, child, detail::ContainerPlace::nested), format_, child};
}

template <CodingKey K>
UnkeyedDecodingContainer KeyedDecodingContainer<K>::nestedUnkeyedContainer(const K& key) const {
  const CodingValue& value = valueFor(key);
  const auto child = childNode(key);
  return {detail::unboxArray(value, format_, child, detail::ContainerPlace::nested), format_, child};
}

// UnkeyedDecodingContainer

template <class T>
T UnkeyedDecodingContainer::decode() {
  if (isAtEnd()) detail::throwAtEnd(currentNode(), detail::codingTypeNameOf<T>(), "Unkeyed container is at end.");
  T result = detail::decodeValue<T>(elements_[index_], format_, currentNode());
  ++index_;
  return result;
}

template <class T>
std::optional<T> UnkeyedDecodingContainer::decodeIfPresent() {
  if (decodeNil()) return std::nullopt;
  return decode<T>();
}

template <CodingKey N>
KeyedDecodingContainer<N> UnkeyedDecodingContainer::nestedContainer() {
  if (isAtEnd()) {
    detail::throwAtEnd(currentNode(), {"KeyedDecodingContainer<Any>", "Swift.KeyedDecodingContainer<Any>"},
                       "Cannot get nested keyed container -- unkeyed container is at end.");
  }
  const auto child = currentNode();
  const auto& entries = detail::unboxDictionary(elements_[index_], format_, child, detail::ContainerPlace::nested);
  ++index_;
  return {entries, format_, child};
}

}  // namespace Foundation
