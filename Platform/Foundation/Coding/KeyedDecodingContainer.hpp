#pragma once
// KeyedDecodingContainer<K>: the entries of a stored dictionary, read by the keys of key set K.
// Obtained from Decoder::container<K>() (include "Platform/Foundation/Coding/Decoder.hpp").
//
//   const auto keys = decoder.container<CodingKeys>();
//   auto name = keys.decode<std::string>(CodingKeys::name);          // keyNotFound, valueNotFound, typeMismatch
//   auto note = keys.decodeIfPresent<std::string>(CodingKeys::note);  // nullopt when absent or null
//   for (CodingKeys key : keys.allKeys()) ...                          // stored keys that K knows
//   if (auto only = keys.singleKey()) ...                              // the one such key, if just one
//
// Lifetime: a container reads the stored value in place and refers to the decoder's coding path, so
// it lives no longer than the decoder it came from; it can be neither copied nor moved. One kept past
// the decode that made it throws std::logic_error at its next use (see DecodingScope.hpp).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Decodable.hpp"
#include "Platform/Foundation/Coding/DecodingScope.hpp"
#include "Platform/Foundation/Coding/KeyIndex.hpp"

namespace Foundation {

class UnkeyedDecodingContainer;

namespace detail {

// Finds keys among a dictionary's entries for one container: first where the key after the last one
// found stands (a type reads its keys in their stored order, as allKeys() lists them), then, in a
// dictionary of more than a few entries, through an index of its keys made the first time that misses,
// so that reading a large dictionary by its keys takes time in proportion to it.
class EntryFinder {
 public:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // The position of the entry under `key`, or none: a position rather than an optional, which would
  // pass through memory at every key read.
  [[nodiscard]] std::size_t find(const CodingValue::Dictionary& entries, std::string_view key) {
    if (next_ < entries.size()) {
      if (sameText(entries[next_].first, key)) return next_++;
    }
    return search(entries, key);
  }

 private:
  [[nodiscard]] std::size_t search(const CodingValue::Dictionary& entries, std::string_view key);

  struct Index;
  // Made and dropped here, without a call: a container is made for every value read, and most never
  // make an index.
  struct DropIndex {
    void operator()(Index* index) const noexcept;
  };
  std::size_t next_ = 0;
  std::unique_ptr<Index, DropIndex> index_;
};

}  // namespace detail

template <CodingKey K>
class KeyedDecodingContainer {
 public:
  // Over the value a decoder reads: the decoder's path step, which outlives the container.
  KeyedDecodingContainer(const CodingValue::Dictionary& entries, const CodingFormat& format,
                         const detail::CodingPathNode& node) noexcept
      : entries_(&entries), format_(format), node_(node) {}
  KeyedDecodingContainer(detail::JSONContainer& object, const CodingFormat& format,
                         const detail::CodingPathNode& node) noexcept
      : json_(&object), format_(format), node_(node) {}
  // Over a nested value: a copy of the step made for it.
  KeyedDecodingContainer(const CodingValue::Dictionary& entries, const CodingFormat& format,
                         detail::OwnStep step) noexcept
      : entries_(&entries), format_(format), own_(std::in_place, step.node), node_(own_->node()) {}
  KeyedDecodingContainer(detail::JSONContainer& object, const CodingFormat& format, detail::OwnStep step) noexcept
      : json_(&object), format_(format), own_(std::in_place, step.node), node_(own_->node()) {}
  KeyedDecodingContainer(const KeyedDecodingContainer&) = delete;
  KeyedDecodingContainer& operator=(const KeyedDecodingContainer&) = delete;
  ~KeyedDecodingContainer() {
    if (json_ != nullptr && mark_.live()) detail::jsonClose(*json_);
  }

  [[nodiscard]] CodingPath codingPath() const {
    mark_.require();
    return node_.path();
  }

  // The stored keys that convert to a key of K, in stored order; other keys are not listed.
  [[nodiscard]] std::vector<K> allKeys() const;
  // The one stored key that converts to a key of K, as allKeys() would list it alone; nullopt when
  // there are none or several. Lists nothing, for types stored as a dictionary of one case.
  [[nodiscard]] std::optional<K> singleKey() const;
  [[nodiscard]] bool contains(const K& key) const {
    mark_.require();
    return find(key) != none;
  }
  // Whether the value under `key` is null; keyNotFound when the key is absent.
  [[nodiscard]] bool decodeNil(const K& key) const;

  template <class T>
  [[nodiscard]] T decode(const K& key) const;
  template <class T>
  [[nodiscard]] std::optional<T> decodeIfPresent(const K& key) const;

  // The dictionary under `key`: keyNotFound when absent, typeMismatch when it is anything else.
  template <CodingKey N>
  [[nodiscard]] KeyedDecodingContainer<N> nestedContainer(const K& key) const;
  // The array under `key`: keyNotFound when absent, typeMismatch when it is anything else.
  [[nodiscard]] UnkeyedDecodingContainer nestedUnkeyedContainer(const K& key) const;

 private:
  // Hands each stored key that converts to a key of K to `take`, in stored order, while it answers true.
  template <class Take>
  void forEachKey(Take take) const;
  static constexpr std::size_t none = detail::EntryFinder::none;
  // The stored field under `key`: an index into the entries, or a field of the JSON object; none when
  // there is no such field.
  [[nodiscard]] std::size_t find(const K& key) const;
  [[nodiscard]] std::size_t fieldFor(const K& key) const;  // keyNotFound when absent
  [[nodiscard]] std::string_view storedKey(std::size_t position) const;
  [[nodiscard]] detail::CodingPathNode childNode(const K& key, std::size_t field) const;
  // The value under `key` in a JSON object, handed out to be read: null when absent, or keyNotFound.
  [[nodiscard]] detail::JSONValue* jsonValue(const K& key) const;
  [[nodiscard]] detail::JSONValue& jsonValueFor(const K& key) const;
  // The path to the value handed out last.
  [[nodiscard]] detail::CodingPathNode jsonChildNode(const K& key) const;

  const CodingValue::Dictionary* entries_ = nullptr;  // one of the two
  detail::JSONContainer* json_ = nullptr;
  mutable detail::EntryFinder finder_;  // for the entries
  const CodingFormat& format_;
  std::optional<detail::OwnedSteps> own_;  // a nested container's steps; none over a decoder's value
  // The step is referred to rather than copied where it can be: a copy of a step just made waits on
  // the writes that made it, and a container is made for every value of a large document.
  const detail::CodingPathNode& node_;
  detail::ScopeMark mark_;  // of the decode that made it
};

}  // namespace Foundation
