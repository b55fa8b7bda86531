/*
 * Checks how enum key sets become coding keys. A plain set maps each case to the text at its place
 * in a table and has no integer form. A set that brings its own lookup, integer and name functions
 * has those used instead of the table rules. Type-erased keys and coding paths are checked against
 * the platform's printed form.
 */
#include "Platform/Foundation/Coding/CodingKey.hpp"

#include <array>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/CodingPath.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::makeCodingKey;

struct Plain {
  enum class CodingKeys { first, second };
  // Texts sit in case order, so second, at index 1, reads as "second_key".
  friend constexpr auto codingKeyTable(CodingKeys) { return std::to_array<std::string_view>({"first", "second_key"}); }
};

// A key set with its own text comparison (any letter case), integer forms and name.
struct Hooked {
  enum class Keys { alpha, beta };
  friend constexpr auto codingKeyTable(Keys) { return std::to_array<std::string_view>({"alpha", "beta"}); }
  // This lookup replaces the table lookup rather than adding to it: "beta" is in the table, yet
  // makes no key.
  friend std::optional<Keys> codingKeyLookup(Keys, std::string_view text) {
    if (text == "ALPHA" || text == "alpha") return Keys::alpha;
    return std::nullopt;
  }
  // Gives the case index plus 10: alpha gives 10 and beta 11, which its description prints.
  friend std::optional<int> codingKeyInteger(Keys key) { return static_cast<int>(key) + 10; }
  friend std::optional<Keys> codingKeyFromInteger(Keys, int value) {
    if (value == 11) return Keys::beta;
    return std::nullopt;
  }
  friend std::string_view codingKeyName(Keys) { return "HookedKeys"; }
};

TEST(CodingKeyTest, TableKeysHaveTextsAndNoIntegerForm) {
  using Keys = Plain::CodingKeys;
  EXPECT_EQ(Foundation::codingKeyStringValue(Keys::second), "second_key");
  EXPECT_EQ(makeCodingKey<Keys>("second_key"), Keys::second);
  EXPECT_EQ(makeCodingKey<Keys>("second"), std::nullopt);  // the text counts, not the case name
  EXPECT_EQ(makeCodingKey<Keys>("First"), std::nullopt);
  // With no integer hook, no integer makes a key and no key has an integer form.
  EXPECT_EQ(makeCodingKey<Keys>(0), std::nullopt);
  EXPECT_EQ(Foundation::codingKeyIntValue(Keys::first), std::nullopt);
  EXPECT_EQ(Foundation::anyCodingKey(Keys::first).description(), R"(CodingKeys(stringValue: "first", intValue: nil))");
}

TEST(CodingKeyTest, KeySetsMayBringTheirOwnRules) {
  using Keys = Hooked::Keys;
  EXPECT_EQ(makeCodingKey<Keys>("ALPHA"), Keys::alpha);
  EXPECT_EQ(makeCodingKey<Keys>("beta"), std::nullopt);
  EXPECT_EQ(makeCodingKey<Keys>(11), Keys::beta);
  EXPECT_EQ(Foundation::codingKeyIntValue(Keys::alpha), 10);
  EXPECT_EQ(Foundation::anyCodingKey(Keys::beta).description(), R"(HookedKeys(stringValue: "beta", intValue: 11))");
}

TEST(CodingKeyTest, AnyKeysAndPathsPrintThePlatformWay) {
  EXPECT_EQ(makeCodingKey<AnyCodingKey>("x")->stringValue(), "x");
  EXPECT_EQ(makeCodingKey<AnyCodingKey>(3)->intValue(), 3);
  // An index key prints as _CodingKey, with the text "Index 0" and the integer 0.
  const Foundation::CodingPath path{AnyCodingKey("activities", std::nullopt, "CodingKeys"), AnyCodingKey::index(0)};
  EXPECT_EQ(Foundation::description(path),
            R"([CodingKeys(stringValue: "activities", intValue: nil), _CodingKey(stringValue: "Index 0", intValue: 0)])");
  EXPECT_EQ(Foundation::description(Foundation::CodingPath{}), "[]");
}

}  // namespace
