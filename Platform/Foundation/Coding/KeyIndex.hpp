#pragma once
// KeyIndex: the positions of keys by their texts, for the dictionaries and objects read by their keys,
// so that reading one of n keys by its keys takes time in proportion to n. It holds positions, never
// views of the keys: whoever asks hands it, at each call, a way to the key at a position (`keyAt`), so
// that the keys may move (a dictionary growing while it is read in) and the index never refers to
// storage it does not own.
//
//   detail::KeyIndex index;
//   const auto keyAt = [&](std::size_t position) { return std::string_view(entries[position].first); };
//   index.add(keyAt, "name", detail::keyHash("name"), 0);   // true: the first under "name"
//   index.find(keyAt, "name", detail::keyHash("name"));     // == 0
//
// FirstKeys keeps the first of several equal keys while a dictionary is read in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Foundation::detail {

// A hash of a key's text: short keys, the usual ones, in a few multiplications. Seeded once per process,
// so that a text cannot be written to make its keys collide.
[[nodiscard]] inline std::uint64_t keyHash(std::string_view text) noexcept {
  static const std::uint64_t seed = [] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }();
  constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15U;
  const auto mix = [](std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * multiplier;
    return hash ^ (hash >> 29);
  };
  std::uint64_t hash = mix(seed, text.size());
  const char* at = text.data();
  std::size_t left = text.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    hash = mix(hash, word);
  }
  if (left > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, left);
    hash = mix(hash, word);
  }
  hash = (hash ^ (hash >> 32)) * multiplier;
  return hash ^ (hash >> 31);
}

// Open addressing over slots of one byte, each 7 bits of its key's hash (zero for none), probed before
// the position beside it is read and its key compared: a key not taken in yet, the usual case, is
// settled in the bytes alone, which stay in the nearest caches for a large dictionary too. The keys
// taken in are listed with their hashes in the order taken, from which the table grows without
// hashing any key again. Half the slots at most are in use.
class KeyIndex {
 public:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  // The position under `text` (whose hash is `hash`), or none.
  template <class KeyAt>
  [[nodiscard]] std::size_t find(const KeyAt& keyAt, std::string_view text, std::uint64_t hash) const noexcept {
    if (tags_.empty()) return none;
    const std::uint8_t tag = tagOf(hash);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const std::uint8_t slot = tags_[at];
      if (slot == 0) return none;
      if (slot == tag && keyAt(positions_[at]) == text) return positions_[at];
    }
  }

  // Takes in `position` under `text` unless a position under it is in already; whether it was taken.
  template <class KeyAt>
  bool add(const KeyAt& keyAt, std::string_view text, std::uint64_t hash, std::size_t position) {
    if (position >= 0xFFFFFFFFU) throw std::length_error("Too many keys to index.");
    if (2 * (taken_.size() + 1) > tags_.size()) grow(std::max<std::size_t>(64, 2 * tags_.size()));
    const std::uint8_t tag = tagOf(hash);
    std::size_t at = hash & mask_;
    for (; tags_[at] != 0; at = (at + 1) & mask_) {
      if (tags_[at] == tag && keyAt(positions_[at]) == text) return false;
    }
    tags_[at] = tag;
    positions_[at] = static_cast<std::uint32_t>(position);
    taken_.push_back((static_cast<std::uint64_t>(position) << 32) | (hash & 0xFFFFFFFFU));
    return true;
  }

  // Room for `count` keys, made at once rather than by growing.
  void reserve(std::size_t count) {
    std::size_t slots = 64;
    while (slots < 2 * count) slots *= 2;
    taken_.reserve(count);
    if (slots > tags_.size()) grow(slots);
  }

 private:
  // The bits above those that place a slot in any table of fewer than 2^25 slots.
  static std::uint8_t tagOf(std::uint64_t hash) noexcept { return static_cast<std::uint8_t>(0x80U | ((hash >> 25) & 0x7FU)); }
  void grow(std::size_t size) {
    tags_.assign(size, 0);
    positions_.resize(size);
    mask_ = size - 1;
    for (const std::uint64_t entry : taken_) {
      std::size_t at = entry & mask_;
      while (tags_[at] != 0) at = (at + 1) & mask_;
      tags_[at] = tagOf(entry);
      positions_[at] = static_cast<std::uint32_t>(entry >> 32);
    }
  }

  std::vector<std::uint8_t> tags_;
  std::vector<std::uint32_t> positions_;  // beside the tags, slot for slot
  std::vector<std::uint64_t> taken_;      // the position, then the hash's lower 32 bits, as taken in
  std::size_t mask_ = 0;
};

// Keeps the first of several equal keys while a dictionary is read in, as the platform does: for each
// key read, isNew() says whether no entry holds it yet, and the caller appends the entry under it or
// drops it. A few entries are compared one by one, which costs less than any index; past that, each
// key is hashed once.
class FirstKeys {
 public:
  // `entries`: the entries so far, each a pair whose first is its key (a std::string or a view).
  template <class Entries>
  [[nodiscard]] bool isNew(const Entries& entries, std::string_view key) {
    if (entries.size() <= directly) {
      for (const auto& entry : entries) {
        if (std::string_view(entry.first) == key) return false;
      }
      return true;
    }
    const auto keyAt = [&entries](std::size_t position) { return std::string_view(entries[position].first); };
    // Entries appended since the last call: the one under the key that call took, whose hash is known,
    // or, the first time, those compared directly.
    if (covered_ + 1 == entries.size() && hashed_) {
      (void)index_.add(keyAt, entries[covered_].first, pending_, covered_);
      ++covered_;
    }
    for (; covered_ < entries.size(); ++covered_) {
      (void)index_.add(keyAt, entries[covered_].first, keyHash(entries[covered_].first), covered_);
    }
    pending_ = keyHash(key);
    hashed_ = index_.find(keyAt, key, pending_) == KeyIndex::none;
    return hashed_;
  }

 private:
  static constexpr std::size_t directly = 16;
  KeyIndex index_;
  std::size_t covered_ = 0;     // the entries taken in so far
  std::uint64_t pending_ = 0;   // the hash of the key asked about last ...
  bool hashed_ = false;         // ... when it was new, so that its entry may come next
};

}  // namespace Foundation::detail
