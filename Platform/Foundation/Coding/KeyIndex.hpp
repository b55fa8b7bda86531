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
// keepFirstOfEachKey drops the repeats of keys from a dictionary read in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Foundation::detail {

// A hash of a key's text: a key of up to 16 bytes, the usual one, in two wide multiplications, its
// bytes read in at most four loads that overlap rather than read past its end; longer ones 16 bytes to
// a multiplication. Seeded once per process, so that a text cannot be written to make its keys collide.
[[nodiscard]] inline std::uint64_t keyHash(std::string_view text) noexcept {
  static const std::uint64_t seed = [] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }();
  constexpr std::uint64_t spread = 0x9E3779B97F4A7C15U;
  constexpr std::uint64_t other = 0xC2B2AE3D27D4EB4FU;
  // The high and low halves of the full product, folded: every bit of either factor reaches many of it.
  const auto fold = [](std::uint64_t left, std::uint64_t right) {
    __extension__ using Wide = unsigned __int128;  // in GCC and Clang alike
    const Wide product = static_cast<Wide>(left) * right;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
  };
  const auto load64 = [](const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  const auto load32 = [](const char* at) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return std::uint64_t{word};
  };
  const char* at = text.data();
  const std::size_t size = text.size();
  std::uint64_t state = seed;
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  if (size > 16) {
    std::size_t left = size;
    for (; left > 16; left -= 16, at += 16) state = fold(load64(at) ^ spread, load64(at + 8) ^ state);
    first = load64(at + left - 16);
    second = load64(at + left - 8);
  } else if (size >= 4) {
    const std::size_t step = (size >> 3) << 2;  // 0 for 4 to 7 bytes, 4 for 8 to 16
    first = (load32(at) << 32) | load32(at + step);
    second = (load32(at + size - 4) << 32) | load32(at + size - 4 - step);
  } else if (size > 0) {
    const auto byte = [at](std::size_t position) { return std::uint64_t{static_cast<unsigned char>(at[position])}; };
    first = (byte(0) << 16) | (byte(size >> 1) << 8) | byte(size - 1);
  }
  return fold(other ^ size, fold(first ^ spread, second ^ state));
}

// Open addressing over slots of one byte, each 7 bits of its key's hash (zero for none), probed before
// the position beside it is read and its key compared: a key not taken in yet, the usual case, is
// settled in the bytes alone, which stay in the nearest caches for a large dictionary too. The keys
// taken in as the table grows are listed with their hashes, from which it grows without hashing any key
// again; a table sized at once for its keys keeps no such list, and should it have to grow all the same,
// makes it from the keys in it. Half the slots at most are in use.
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
    if (2 * (size_ + 1) > tags_.size()) [[unlikely]] {
      if (!listed_) list(keyAt);
      grow(std::max<std::size_t>(64, 2 * tags_.size()));
    }
    const std::uint8_t tag = tagOf(hash);
    std::size_t at = hash & mask_;
    for (; tags_[at] != 0; at = (at + 1) & mask_) {
      if (tags_[at] == tag && keyAt(positions_[at]) == text) return false;
    }
    tags_[at] = tag;
    positions_[at] = static_cast<std::uint32_t>(position);
    ++size_;
    if (listed_) taken_.push_back(entryOf(position, hash));
    return true;
  }

  // Brings the slots where a key of this hash would be into the cache, ahead of its add() or find().
  void prefetch(std::uint64_t hash) const noexcept {
    if (tags_.empty()) return;
    __builtin_prefetch(tags_.data() + (hash & mask_));
    __builtin_prefetch(positions_.get() + (hash & mask_));
  }

  // Room for `count` keys in all, made at once rather than by growing.
  template <class KeyAt>
  void reserve(const KeyAt& keyAt, std::size_t count) {
    std::size_t slots = 64;
    while (slots < 2 * count) slots *= 2;
    if (slots <= tags_.size()) return;
    if (!listed_) list(keyAt);
    grow(slots);
    taken_ = {};
    listed_ = false;
  }

 private:
  // The bits above those that place a slot in any table of fewer than 2^25 slots.
  static std::uint8_t tagOf(std::uint64_t hash) noexcept { return static_cast<std::uint8_t>(0x80U | ((hash >> 25) & 0x7FU)); }
  // The position, then the hash's lower 32 bits: all that places a key in a table of up to 2^32 slots.
  static std::uint64_t entryOf(std::size_t position, std::uint64_t hash) noexcept {
    return (static_cast<std::uint64_t>(position) << 32) | (hash & 0xFFFFFFFFU);
  }
  template <class KeyAt>
  void list(const KeyAt& keyAt) {
    taken_.reserve(size_);
    for (std::size_t at = 0; at < tags_.size(); ++at) {
      if (tags_[at] != 0) taken_.push_back(entryOf(positions_[at], keyHash(keyAt(positions_[at]))));
    }
    listed_ = true;
  }
  void grow(std::size_t size) {
    tags_.assign(size, 0);
    positions_ = std::make_unique_for_overwrite<std::uint32_t[]>(size);  // read only where a tag is set
    mask_ = size - 1;
    for (const std::uint64_t entry : taken_) {
      std::size_t at = entry & mask_;
      while (tags_[at] != 0) at = (at + 1) & mask_;
      tags_[at] = tagOf(entry);
      positions_[at] = static_cast<std::uint32_t>(entry >> 32);
    }
  }

  std::vector<std::uint8_t> tags_;
  std::unique_ptr<std::uint32_t[]> positions_;  // beside the tags, slot for slot
  std::vector<std::uint64_t> taken_;            // the keys taken in, while listed_
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  bool listed_ = true;
};

// The hashes of keys taken in one after another, each hashed some keys ahead of its turn and its slots
// fetched then: a large index lies beyond the nearest caches, and its slots are then read in parallel
// rather than one key at a time. `keyOf(position)` is the key at a position from `from` to `to`.
template <class KeyOf>
class HashesAhead {
 public:
  HashesAhead(const KeyIndex& index, const KeyOf& keyOf, std::size_t from, std::size_t to)
      : index_(index), keyOf_(keyOf), to_(to) {
    for (std::size_t ahead = 0; ahead < distance; ++ahead) fetch(from + ahead);
  }

  // The hash of the key at `position`, asked for in order.
  [[nodiscard]] std::uint64_t at(std::size_t position) {
    const std::uint64_t hash = hashes_[position % distance];
    fetch(position + distance);
    return hash;
  }

 private:
  static constexpr std::size_t distance = 8;
  void fetch(std::size_t position) {
    if (position >= to_) return;
    const std::uint64_t hash = keyHash(keyOf_(position));
    hashes_[position % distance] = hash;
    index_.prefetch(hash);
  }

  const KeyIndex& index_;
  const KeyOf& keyOf_;
  std::size_t to_;
  std::uint64_t hashes_[distance] = {};
};

// Takes, of `count` entries read in, each whose key no earlier one holds, as the platform keeps the first
// of repeated keys: `take(position)` adds entry `position` to those kept, and `keptKey(k)` is then the key
// of the k-th kept. For the entries of a dictionary gathered whole as they were read: their number known,
// the index is made at once for it, without growing, and each key is hashed once. A few entries are
// compared one by one, which costs less than any index.
template <class Key, class KeptKey, class Take>
void takeFirstOfEachKey(std::size_t count, const Key& key, const KeptKey& keptKey, const Take& take) {
  constexpr std::size_t directly = 16;
  std::size_t kept = 0;
  if (count <= directly) {
    for (std::size_t position = 0; position < count; ++position) {
      const std::string_view text = key(position);
      bool repeated = false;
      for (std::size_t earlier = 0; earlier < kept && !repeated; ++earlier) repeated = keptKey(earlier) == text;
      if (repeated) continue;
      take(position);
      ++kept;
    }
    return;
  }
  // The index holds positions among the entries kept, which stay where they are.
  KeyIndex index;
  index.reserve(keptKey, count);
  HashesAhead hashes(index, key, 0, count);
  for (std::size_t position = 0; position < count; ++position) {
    if (!index.add(keptKey, key(position), hashes.at(position), kept)) continue;
    take(position);
    ++kept;
  }
}

// Drops each entry whose key an earlier entry holds, keeping the rest in their order. `entries` is a
// vector of pairs whose first is the key (a std::string or a view).
template <class Entries>
void keepFirstOfEachKey(Entries& entries) {
  const auto keyAt = [&entries](std::size_t position) { return std::string_view(entries[position].first); };
  std::size_t kept = 0;
  // An entry kept moves only to a place whose entry was kept or dropped before it.
  takeFirstOfEachKey(entries.size(), keyAt, keyAt, [&](std::size_t position) {
    if (kept != position) entries[kept] = std::move(entries[position]);
    ++kept;
  });
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

}  // namespace Foundation::detail
