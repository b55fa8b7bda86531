#pragma once
// Decoder: what a Decodable type reads itself from. It hands out a keyed, an unkeyed or a
// single-value container over the value at its place in what is stored, and knows the coding path
// to that place. What is stored is a CodingValue tree (the property-list decoder reads its bytes into
// one and starts here), or a JSON text that JSONDecoder reads as the containers ask for it.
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

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Decodable.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Coding/KeyedDecodingContainer.hpp"
#include "Platform/Foundation/Coding/SingleValueDecodingContainer.hpp"
#include "Platform/Foundation/Coding/UnkeyedDecodingContainer.hpp"

namespace Foundation {

class Decoder {
 public:
  Decoder(detail::Stored value, const CodingFormat& format, const detail::CodingPathNode& node) noexcept
      : value_(value), format_(format), node_(node) {}
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // The most containers that nest in a tree decode() reads, counting the top one: as many as
  // JSONDecoder and PropertyListDecoder read.
  static constexpr std::size_t maximumDepth = 512;

  // Reads a T from the top of a tree. A tree nested deeper than maximumDepth (one built by hand, as no
  // decoder reads one) fails with dataCorrupted at the top, "Too many nested arrays or dictionaries.",
  // before anything is read, as its text would: a type that reads itself from its own elements would
  // otherwise nest its reading, and the stack, as deep as the tree.
  template <class T>
  [[nodiscard]] static T decode(const CodingValue& tree, const CodingFormat& format) {
    const detail::DecodingScope scope;
    detail::checkTreeDepth(tree);
    return detail::decodeTree<T>(tree, format);
  }

  [[nodiscard]] CodingPath codingPath() const { return node_.path(); }

  // valueNotFound for null, typeMismatch for anything but a dictionary.
  template <CodingKey K>
  [[nodiscard]] KeyedDecodingContainer<K> container() const {
    if (value_.json) return {detail::jsonOpenObject(*value_.json, node_, detail::ContainerPlace::decoder), format_, node_};
    return {detail::unboxDictionary(*value_.tree, format_, node_, detail::ContainerPlace::decoder), format_, node_};
  }
  // valueNotFound for null, typeMismatch for anything but an array.
  [[nodiscard]] UnkeyedDecodingContainer unkeyedContainer() const {
    if (value_.json) return {detail::jsonOpenArray(*value_.json, node_, detail::ContainerPlace::decoder), format_, node_};
    return {detail::unboxArray(*value_.tree, format_, node_, detail::ContainerPlace::decoder), format_, node_};
  }
  [[nodiscard]] SingleValueDecodingContainer singleValueContainer() const { return {value_, format_, node_}; }

 private:
  detail::Stored value_;
  const CodingFormat& format_;
  // The caller's step, which outlives the decoder: a decoder is made for one value's reading, on the
  // stack of the one who reads it, and a copy made just after the step would wait on its writes.
  const detail::CodingPathNode& node_;
};

namespace detail {

// A key set's own keys as a JSON reading asks for them, made once.
template <CodingKey K>
inline constexpr auto jsonAskedKeys = [] {
  constexpr auto& table = constantKeyTable<K>;
  std::array<JSONAskedKey, table.size()> keys{};
  for (std::size_t index = 0; index < table.size(); ++index) keys[index] = jsonAskedKey(std::string_view(table[index]));
  return keys;
}();

// A JSON array's elements, closed however the reading ends.
class JSONArrayReading {
 public:
  JSONArrayReading(JSONValue& value, const Node& node) : array_(jsonOpenArray(value, node, ContainerPlace::decoder)) {}
  JSONArrayReading(const JSONArrayReading&) = delete;
  JSONArrayReading& operator=(const JSONArrayReading&) = delete;
  ~JSONArrayReading() { jsonClose(array_); }
  JSONContainer& operator*() const noexcept { return array_; }

 private:
  JSONContainer& array_;
};

template <class T>
T decodeJSONValue(JSONValue& value, const CodingFormat& format, const Node& node) {
  if constexpr (std::same_as<T, bool>) {
    return jsonBool(value, node);
  } else if constexpr (IntegerPrimitive<T> && std::is_signed_v<T>) {
    return static_cast<T>(
        jsonSigned(value, node, integerTypeName<T>(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (IntegerPrimitive<T>) {
    return static_cast<T>(jsonUnsigned(value, node, integerTypeName<T>(), std::numeric_limits<T>::max()));
  } else if constexpr (std::same_as<T, double>) {
    return jsonDouble(value, node);
  } else if constexpr (std::same_as<T, std::string>) {
    return jsonString(value, node);
  } else if constexpr (std::same_as<T, Date>) {
    return jsonDate(value, node);
  } else if constexpr (std::same_as<T, Data>) {
    return jsonData(value, node);
  } else if constexpr (VectorType<T>) {
    using Element = typename VectorElement<T>::type;
    const JSONArrayReading array(value, node);
    T result;
    for (std::size_t index = 0;; ++index) {
      if constexpr (std::same_as<Element, double> || std::same_as<Element, Date>) {
        // Long series of numbers: read the usual case in runs, without a path step for each.
        double numbers[256];
        if (const std::size_t count = jsonNextDoubles(*array, numbers, std::size(numbers))) {
          // Room made after the first run spares copying a long series each time the vector grows.
          if (index == 0 && count == std::size(numbers)) result.reserve(jsonRoomFor(*array, sizeof(Element)));
          for (std::size_t one = 0; one < count; ++one) result.emplace_back(numbers[one]);
          index += count - 1;
          continue;
        }
      } else if constexpr (!std::is_arithmetic_v<Element>) {
        // Large values: room made early spares moving them all each time the vector grows.
        if (index == jsonRoomSample) result.reserve(jsonRoomFor(*array, sizeof(Element)));
      }
      JSONValue* element = jsonNextElement(*array);
      if (element == nullptr) break;
      result.push_back(decodeValue<Element>(*element, format, Node::index(node, static_cast<int>(index))));
    }
    return result;
  } else if constexpr (OptionalType<T>) {
    if (jsonIsNull(value)) return std::nullopt;
    return decodeJSONValue<typename OptionalValue<T>::type>(value, format, node);
  } else {
    const Decoder decoder(value, format, node);
    return T(decoder);
  }
}

template <class T>
T decodeValue(Stored stored, const CodingFormat& format, const Node& node) {
  static_assert(IsDecodable<T>::value,
                "T is not Decodable: give it a constructor `explicit T(const Foundation::Decoder&)`, or decode "
                "bool, an integer type, double, std::string, Foundation::Date, Foundation::Data, or a std::vector or "
                "std::optional of a Decodable type");
  if (stored.json != nullptr) return decodeJSONValue<T>(*stored.json, format, node);
  const CodingValue& value = *stored.tree;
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
  } else if constexpr (std::same_as<T, Data>) {
    return unboxData(value, format, node);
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

// Reads a stored value that a T holds as it stands (a whole number in an integer type's range, a double
// as a double, a boolean) without the path step that only an error needs; false for anything else,
// which decodeValue then reads or reports.
template <class T>
[[nodiscard, gnu::always_inline]] inline bool readDirectly(const CodingValue& value, T& result) noexcept {
  if constexpr (IntegerPrimitive<T>) {
    const auto* integer = value.get<std::int64_t>();
    if (integer == nullptr) return false;
    if constexpr (std::is_signed_v<T>) {
      if (*integer < std::numeric_limits<T>::min() || *integer > std::numeric_limits<T>::max()) return false;
    } else {
      if (*integer < 0 || static_cast<std::uint64_t>(*integer) > std::numeric_limits<T>::max()) return false;
    }
    result = static_cast<T>(*integer);
    return true;
  } else if constexpr (std::same_as<T, double> || std::same_as<T, bool>) {
    const T* stored = value.get<T>();
    if (stored == nullptr) return false;
    result = *stored;
    return true;
  } else {
    return false;
  }
}

}  // namespace detail

// KeyedDecodingContainer

template <CodingKey K>
template <class Take>
void KeyedDecodingContainer<K>::forEachKey(Take take) const {
  if (json_ != nullptr) {
    const std::size_t count = detail::jsonKeyCount(*json_);
    for (std::size_t position = 0; position < count; ++position) {
      if (auto key = makeCodingKey<K>(detail::jsonKey(*json_, position)); key && !take(std::move(*key))) return;
    }
  } else {
    for (const auto& entry : *entries_) {
      if (auto key = makeCodingKey<K>(entry.first); key && !take(std::move(*key))) return;
    }
  }
}

template <CodingKey K>
std::vector<K> KeyedDecodingContainer<K>::allKeys() const {
  mark_.require();
  std::vector<K> keys;
  if constexpr (std::same_as<K, AnyCodingKey>) {
    // Every stored key, each made in its place: a large dictionary of any keys is read this way.
    if (json_ != nullptr) {
      detail::jsonAllKeys(*json_, keys);
      return keys;
    }
    keys.reserve(entries_->size());
    for (const auto& entry : *entries_) keys.emplace_back(std::in_place, entry.first);
    return keys;
  }
  const std::size_t count = json_ != nullptr ? detail::jsonKeyCount(*json_) : entries_->size();
  keys.reserve(count);  // at most that many
  forEachKey([&keys](K&& key) {
    keys.push_back(std::move(key));
    return true;
  });
  return keys;
}

template <CodingKey K>
std::optional<K> KeyedDecodingContainer<K>::singleKey() const {
  mark_.require();
  std::optional<K> single;
  std::size_t count = 0;
  forEachKey([&](K&& key) {
    if (++count == 1) single.emplace(std::move(key));
    return count == 1;
  });
  if (count != 1) return std::nullopt;
  // Made anew from the key: the optional, written in parts and read back whole, would wait on its writes.
  return std::optional<K>(std::move(*single));
}

template <CodingKey K>
std::size_t KeyedDecodingContainer<K>::find(const K& key) const {
  const std::string_view text = codingKeyStringValue(key);
  if (json_ != nullptr) {
    if (auto field = detail::jsonFind(*json_, text)) return *field;
  } else if (const std::size_t field = finder_.find(*entries_, text); field != none) {
    return field;
  }
  if constexpr (detail::KeyFromStringHook<K>) {
    // A key set that compares texts its own way (by canonical equivalence, say) also owns stored texts
    // whose bytes differ from its key's text: the entry that allKeys() turned into this key.
    const std::size_t count = json_ != nullptr ? detail::jsonKeyCount(*json_) : entries_->size();
    for (std::size_t position = 0; position < count; ++position) {
      if (codingKeyLookup(K{}, storedKey(position)) == key) {
        if (json_ == nullptr) return position;
        return detail::jsonFind(*json_, storedKey(position)).value_or(none);
      }
    }
  }
  return none;
}

template <CodingKey K>
std::string_view KeyedDecodingContainer<K>::storedKey(std::size_t position) const {
  return json_ != nullptr ? detail::jsonKey(*json_, position) : std::string_view((*entries_)[position].first);
}

template <CodingKey K>
std::size_t KeyedDecodingContainer<K>::fieldFor(const K& key) const {
  const std::size_t field = find(key);
  if (field == none) [[unlikely]] detail::throwKeyNotFound(node_, anyCodingKey(key));
  return field;
}

template <CodingKey K>
detail::CodingPathNode KeyedDecodingContainer<K>::childNode(const K& key, std::size_t field) const {
  auto child = detail::CodingPathNode::key(node_, key);
  if constexpr (std::same_as<K, AnyCodingKey>) {
    // The caller's key may be gone before the path is read: take the texts that outlive it.
    child.typeName = "_CodingKey";
    child.text = (*entries_)[field].first;
  }
  return child;
}

template <CodingKey K>
detail::JSONValue* KeyedDecodingContainer<K>::jsonValue(const K& key) const {
  detail::JSONValue* value = nullptr;
  if constexpr (detail::ConstantKeyTable<K>) {
    value = detail::jsonTake(*json_, detail::jsonAskedKeys<K>[static_cast<std::size_t>(key)]);
  } else {
    value = detail::jsonTake(*json_, codingKeyStringValue(key));
  }
  if (value != nullptr) return value;
  if constexpr (detail::KeyFromStringHook<K>) {
    if (const std::size_t field = find(key); field != none) return &detail::jsonField(*json_, field);
  }
  return nullptr;
}

template <CodingKey K>
detail::JSONValue& KeyedDecodingContainer<K>::jsonValueFor(const K& key) const {
  auto* value = jsonValue(key);
  if (value == nullptr) detail::throwKeyNotFound(node_, anyCodingKey(key));
  return *value;
}

template <CodingKey K>
detail::CodingPathNode KeyedDecodingContainer<K>::jsonChildNode(const K& key) const {
  auto child = detail::CodingPathNode::key(node_, key);
  if constexpr (std::same_as<K, AnyCodingKey>) {
    child.typeName = "_CodingKey";
    child.text = detail::jsonHandedOutKey(*json_);
  }
  return child;
}

template <CodingKey K>
bool KeyedDecodingContainer<K>::decodeNil(const K& key) const {
  mark_.require();
  if (json_ != nullptr) return detail::jsonIsNull(jsonValueFor(key));
  return (*entries_)[fieldFor(key)].second.isNull();
}

template <CodingKey K>
template <class T>
T KeyedDecodingContainer<K>::decode(const K& key) const {
  mark_.require();
  if (json_ != nullptr) {
    auto& value = jsonValueFor(key);
    return detail::decodeValue<T>(value, format_, jsonChildNode(key));
  }
  const std::size_t field = fieldFor(key);
  const CodingValue& value = (*entries_)[field].second;
  if constexpr (std::is_arithmetic_v<T>) {
    // A dictionary of numbers read by its keys: each value read where it stands.
    if (T direct{}; detail::readDirectly(value, direct)) return direct;
  }
  return detail::decodeValue<T>(value, format_, childNode(key, field));
}

template <CodingKey K>
template <class T>
std::optional<T> KeyedDecodingContainer<K>::decodeIfPresent(const K& key) const {
  mark_.require();
  if (json_ != nullptr) {
    auto* value = jsonValue(key);
    if (value == nullptr || detail::jsonIsNull(*value)) return std::nullopt;
    return detail::decodeValue<T>(*value, format_, jsonChildNode(key));
  }
  const std::size_t field = find(key);
  if (field == none) return std::nullopt;
  const CodingValue& value = (*entries_)[field].second;
  if (value.isNull()) return std::nullopt;
  return detail::decodeValue<T>(value, format_, childNode(key, field));
}

template <CodingKey K>
template <CodingKey N>
KeyedDecodingContainer<N> KeyedDecodingContainer<K>::nestedContainer(const K& key) const {
  mark_.require();
  if (json_ != nullptr) {
    auto& value = jsonValueFor(key);
    const auto child = jsonChildNode(key);
    return {detail::jsonOpenObject(value, child, detail::ContainerPlace::nested), format_, detail::OwnStep{child}};
  }
  const std::size_t field = fieldFor(key);
  const auto child = childNode(key, field);
  return {detail::unboxDictionary((*entries_)[field].second, format_, child, detail::ContainerPlace::nested), format_,
          detail::OwnStep{child}};
}

template <CodingKey K>
UnkeyedDecodingContainer KeyedDecodingContainer<K>::nestedUnkeyedContainer(const K& key) const {
  mark_.require();
  if (json_ != nullptr) {
    auto& value = jsonValueFor(key);
    const auto child = jsonChildNode(key);
    return {detail::jsonOpenArray(value, child, detail::ContainerPlace::nested), format_, detail::OwnStep{child}};
  }
  const std::size_t field = fieldFor(key);
  const auto child = childNode(key, field);
  return {detail::unboxArray((*entries_)[field].second, format_, child, detail::ContainerPlace::nested), format_,
          detail::OwnStep{child}};
}

// UnkeyedDecodingContainer

template <class T>
T UnkeyedDecodingContainer::decode() {
  if (isAtEnd()) detail::throwAtEnd(currentNode(), detail::codingTypeNameOf<T>(), "Unkeyed container is at end.");
  if constexpr (std::is_arithmetic_v<T>) {
    // An array of numbers: each read where it stands.
    if (T direct{}; json_ == nullptr && detail::readDirectly((*elements_)[index_], direct)) {
      ++index_;
      return direct;
    }
  }
  T result = detail::decodeValue<T>(current(), format_, currentNode());
  step();
  return result;
}

template <class T>
std::optional<T> UnkeyedDecodingContainer::decodeIfPresent() {
  if (isAtEnd() || decodeNil()) return std::nullopt;
  return decode<T>();
}

template <CodingKey N>
KeyedDecodingContainer<N> UnkeyedDecodingContainer::nestedContainer() {
  if (isAtEnd()) {
    detail::throwAtEnd(currentNode(), {"KeyedDecodingContainer<Any>", "Swift.KeyedDecodingContainer<Any>"},
                       "Cannot get nested keyed container -- unkeyed container is at end.");
  }
  const auto child = currentNode();
  if (json_ != nullptr) {
    auto& nested = detail::jsonOpenObject(detail::jsonElement(*json_), child, detail::ContainerPlace::nested);
    step();  // takes effect when this container is used again
    return {nested, format_, detail::OwnStep{child}};
  }
  const auto& entries = detail::unboxDictionary((*elements_)[index_], format_, child, detail::ContainerPlace::nested);
  ++index_;
  return {entries, format_, detail::OwnStep{child}};
}

}  // namespace Foundation
