#pragma once
// KeyedEncodingContainer<K>: writes entries of a dictionary under the keys of key set K, in the order
// they are first written. Obtained from Encoder::container<K>() (include "Platform/Foundation/Coding/Encoder.hpp").
//
//   auto keys = encoder.container<CodingKeys>();
//   keys.encode(name, CodingKeys::name);
//   keys.encodeIfPresent(note, CodingKeys::note);       // leaves the key out when empty
//   keys.encode(distance, CodingKeys::distance);        // an empty std::optional is written as null
//   auto inner = keys.nestedContainer<InnerKeys>(CodingKeys::inner);  // {"inner": {...}}
//
// Lifetime: a container holds a share of the dictionary it writes into and its own coding path, so it
// stays usable however long it outlives the encoder or container it came from (see Encoder). It can be
// neither copied nor moved.

#include <optional>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Encodable.hpp"

namespace Foundation {

class UnkeyedEncodingContainer;

template <CodingKey K>
class KeyedEncodingContainer {
 public:
  KeyedEncodingContainer(detail::Shared<CodingValue::Dictionary> entries, const CodingFormat& format,
                         detail::EncodingPath path) noexcept
      : entries_(std::move(entries)), format_(format), path_(std::move(path)) {}
  KeyedEncodingContainer(const KeyedEncodingContainer&) = delete;
  KeyedEncodingContainer& operator=(const KeyedEncodingContainer&) = delete;

  [[nodiscard]] CodingPath codingPath() const { return path_.path(); }

  template <class T>
  void encode(const T& value, const K& key);
  void encodeNil(const K& key);
  template <class T>
  void encodeIfPresent(const std::optional<T>& value, const K& key) {
    if (value) encode(*value, key);
  }

  template <CodingKey N>
  [[nodiscard]] KeyedEncodingContainer<N> nestedContainer(const K& key);
  [[nodiscard]] UnkeyedEncodingContainer nestedUnkeyedContainer(const K& key);

 private:
  detail::Shared<CodingValue::Dictionary> entries_;
  const CodingFormat& format_;
  detail::EncodingPath path_;
};

}  // namespace Foundation
