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

// Whether `size` bytes at the two places are the same. Keys are short: compared in a few loads,
// which overlap rather than read past either end, without a call.
[[nodiscard]] inline bool sameBytes(const char* left, const char* right, std::size_t size) noexcept {
  const auto load = [](const char* at, auto word) {
    std::memcpy(&word, at, sizeof word);
    return word;
  };
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      if (load(left + at, std::uint64_t{}) != load(right + at, std::uint64_t{})) return false;
    }
    return load(left + size - 8, std::uint64_t{}) == load(right + size - 8, std::uint64_t{});
  }
  if (size >= 4) {
    return load(left, std::uint32_t{}) == load(right, std::uint32_t{}) &&
           load(left + size - 4, std::uint32_t{}) == load(right + size - 4, std::uint32_t{});
  }
  for (std::size_t at = 0; at < size; ++at) {
    if (left[at] != right[at]) return false;
  }
  return true;
}

// Whether two keys are the same text.
[[nodiscard]] inline bool sameText(std::string_view left, std::string_view right) noexcept {
  return left.size() == right.size() && sameBytes(left.data(), right.data(), left.size());
}

// The seed of every key hash, drawn once per process, so that a text cannot be written to make its keys
// collide.
[[nodiscard]] inline std::uint64_t keyHashSeed() noexcept {
  static const std::uint64_t seed = [] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }();
  return seed;
}

// A hash of a key's text: a key of up to 16 bytes, the usual one, in two wide multiplications, its
// bytes read in at most four loads that overlap rather than read past its end; longer ones 16 bytes to
// a multiplication. Made in the loop of a caller that hashes many keys, which then hashes the next
// keys while this one's multiplications wait on each other; the repeat check below takes a fifth less
// time so than through a call.
[[nodiscard, gnu::always_inline]] inline std::uint64_t keyHashInLine(std::string_view text, std::uint64_t seed) noexcept {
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

[[nodiscard]] inline std::uint64_t keyHash(std::string_view text) noexcept { return keyHashInLine(text, keyHashSeed()); }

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
      if (slot == tag && sameText(keyAt(positions_[at]), text)) return positions_[at];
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
      if (tags_[at] == tag && sameText(keyAt(positions_[at]), text)) return false;
    }
    tags_[at] = tag;
    positions_[at] = static_cast<std::uint32_t>(position);
    ++size_;
    if (listed_) taken_.push_back(entryOf(position, hash));
    return true;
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

// Hands `repeated(position)` each of `count` keys whose text an earlier one holds, in order; `key(position)`
// is the key at a position. A few keys are compared one by one, which costs less than any index. Past
// that, each key is hashed once and counted in a bucket of its hash, eight buckets to a key: a key alone
// in its bucket repeats none. Only those sharing one, about one in nine, are then looked up exactly, by
// the upper half of their hash, so that a key's text is read again only where two such halves are the
// same. The buckets are fetched a few keys ahead of their use: they are too many to stay in the nearest
// caches while the keys stream past.
template <class Key, class Repeated>
void findRepeatedKeys(std::size_t count, const Key& key, const Repeated& repeated) {
  constexpr std::size_t directly = 16;
  if (count <= directly) {
    for (std::size_t position = 1; position < count; ++position) {
      const std::string_view text = key(position);
      for (std::size_t earlier = 0; earlier < position; ++earlier) {
        if (sameText(key(earlier), text)) {
          repeated(position);
          break;
        }
      }
    }
    return;
  }
  if (count >= 0xFFFFFFFFU) throw std::length_error("Too many keys to index.");
  std::size_t buckets = 128;
  while (buckets < 8 * count) buckets *= 2;
  const std::size_t mask = buckets - 1;
  // For each 64 buckets, a word of those holding a key and beside it a word of those holding more than
  // one: the two in one fetch.
  std::vector<std::uint64_t> marks(buckets / 32);
  const auto marksOf = [&marks, mask](std::uint64_t hash) { return &marks[((hash & mask) >> 6) * 2]; };
  const auto bitOf = [](std::uint64_t hash) { return std::uint64_t{1} << (hash & 63); };
  const auto hashes = std::make_unique_for_overwrite<std::uint64_t[]>(count);
  constexpr std::size_t ahead = 16;
  std::size_t crowded = 0;
  const auto tally = [&](std::uint64_t hash) {
    std::uint64_t* const pair = marksOf(hash);
    const std::uint64_t bit = bitOf(hash);
    if ((pair[0] & bit) == 0) {
      pair[0] |= bit;
    } else {
      crowded += (pair[1] & bit) == 0 ? 2 : 1;
      pair[1] |= bit;
    }
  };
  const std::uint64_t seed = keyHashSeed();
  for (std::size_t position = 0; position < count; ++position) {
    const std::uint64_t hash = keyHashInLine(key(position), seed);
    hashes[position] = hash;
    __builtin_prefetch(marksOf(hash), 1);
    if (position >= ahead) tally(hashes[position - ahead]);
  }
  for (std::size_t position = count - ahead; position < count; ++position) tally(hashes[position]);
  if (crowded == 0) return;
  // The crowded keys by the upper half of their hash (its lowest bit set, which no empty slot has),
  // which did not place them in their buckets.
  std::size_t slots = 64;
  while (slots < 2 * crowded) slots *= 2;
  const std::size_t slotMask = slots - 1;
  std::vector<std::uint32_t> stored(slots);
  const auto positions = std::make_unique_for_overwrite<std::uint32_t[]>(slots);  // read only where stored
  for (std::size_t position = 0; position < count && crowded != 0; ++position) {
    if (position + ahead < count) __builtin_prefetch(marksOf(hashes[position + ahead]) + 1);
    const std::uint64_t hash = hashes[position];
    if ((marksOf(hash)[1] & bitOf(hash)) == 0) continue;
    --crowded;
    const auto mark = static_cast<std::uint32_t>(hash >> 32) | 1U;
    for (std::size_t slot = (mark >> 1) & slotMask;; slot = (slot + 1) & slotMask) {  // not by the bit always set
      if (stored[slot] == 0) {
        stored[slot] = mark;
        positions[slot] = static_cast<std::uint32_t>(position);
        break;
      }
      if (stored[slot] == mark && sameText(key(positions[slot]), key(position))) {
        repeated(position);
        break;
      }
    }
  }
}

// Takes, of `count` entries read in, each whose key no earlier one holds, in order, as the platform keeps
// the first of repeated keys: `take(position)` for each, where `key(position)` is the key of an entry.
template <class Key, class Take>
void takeFirstOfEachKey(std::size_t count, const Key& key, const Take& take) {
  std::vector<std::size_t> repeats;
  findRepeatedKeys(count, key, [&repeats](std::size_t position) { repeats.push_back(position); });
  std::size_t next = 0;  // of the repeats
  for (std::size_t position = 0; position < count; ++position) {
    if (next < repeats.size() && repeats[next] == position) {
      ++next;
      continue;
    }
    take(position);
  }
}

// Drops each entry whose key an earlier entry holds, keeping the rest in their order. `entries` is a
// vector of pairs whose first is the key (a std::string or a view).
template <class Entries>
void keepFirstOfEachKey(Entries& entries) {
  std::size_t kept = 0;
  // An entry kept moves only to a place whose entry was kept or dropped before it.
  takeFirstOfEachKey(
      entries.size(), [&entries](std::size_t position) { return std::string_view(entries[position].first); },
      [&](std::size_t position) {
        if (kept != position) entries[kept] = std::move(entries[position]);
        ++kept;
      });
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

}  // namespace Foundation::detail
