#include "Platform/Foundation/Coding/KeyIndex.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Foundation::detail::KeyIndex;
using Foundation::detail::keyHash;
using Foundation::detail::keepFirstOfEachKey;

std::vector<std::string> keysOf(std::size_t count) {
  std::vector<std::string> keys;
  // Lengths from 0 to 40 bytes, so that every way the hash reads a key is taken.
  for (std::size_t index = 0; index < count; ++index) keys.push_back(std::string(index % 41, 'k') + std::to_string(index));
  return keys;
}

// An index sized for some keys and then given more must grow from the keys it holds, though it kept no
// list of them: each key is found where it was put, and none is taken twice.
TEST(KeyIndexTest, FindsEveryKeyWhetherSizedForThemOrGrownPastItsSize) {
  struct Case {
    std::size_t reserved;  // before the first key
    std::size_t added;
    std::size_t again;  // reserved once half the keys are in, unless 0
  };
  for (const Case& row : {Case{0, 1000, 0}, Case{1000, 1000, 0}, Case{10, 5000, 0}, Case{100, 3500, 3500}}) {
    const auto keys = keysOf(row.added);
    const auto keyAt = [&keys](std::size_t position) { return std::string_view(keys[position]); };
    KeyIndex index;
    if (row.reserved != 0) index.reserve(keyAt, row.reserved);
    for (std::size_t position = 0; position < keys.size(); ++position) {
      ASSERT_TRUE(index.add(keyAt, keys[position], keyHash(keys[position]), position)) << position;
      if (row.again != 0 && position == row.added / 2) index.reserve(keyAt, row.again);
    }
    for (std::size_t position = 0; position < keys.size(); ++position) {
      EXPECT_EQ(index.find(keyAt, keys[position], keyHash(keys[position])), position);
      EXPECT_FALSE(index.add(keyAt, keys[position], keyHash(keys[position]), 0));
    }
    EXPECT_EQ(index.find(keyAt, "absent", keyHash("absent")), KeyIndex::none);
  }
}

TEST(KeyIndexTest, KeepsTheFirstOfRepeatedKeysInTheirOrder) {
  for (const std::size_t count : {std::size_t{5}, std::size_t{16}, std::size_t{17}, std::size_t{2000}}) {
    const auto keys = keysOf(count);
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t position = 0; position < count; ++position) {
      entries.emplace_back(keys[position], static_cast<int>(position));
      if (position % 3 == 0) entries.emplace_back(keys[position / 2], -1);  // a repeat of a key before it
    }
    keepFirstOfEachKey(entries);
    ASSERT_EQ(entries.size(), count);
    for (std::size_t position = 0; position < count; ++position) {
      EXPECT_EQ(entries[position].first, keys[position]);
      EXPECT_EQ(entries[position].second, static_cast<int>(position));
    }
  }
}

}  // namespace
