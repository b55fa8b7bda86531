// The value tree as a library user handles it: nodes given values from inside their own tree, moved
// from, swapped, and trees nested far deeper than any decoder reads, copied, compared and freed. Under
// the sanitizers (tools/test's build-asan/) none of it may touch memory it does not own or leak.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

namespace {

using Foundation::CodingValue;

// Texts long enough to sit on the heap, so that one freed too early is seen.
const std::string longText = "a text long enough to be kept on the heap rather than in place";
const std::string otherText = "another text long enough to be kept on the heap rather than in place";

// [7, "<longText>", [1, 2], {"k": "<otherText>"}]
CodingValue sample() {
  return CodingValue::array({CodingValue::integer(7), CodingValue::string(longText),
                             CodingValue::array({CodingValue::integer(1), CodingValue::integer(2)}),
                             CodingValue::dictionary({{"k", CodingValue::string(otherText)}})});
}

CodingValue& element(CodingValue& tree, std::size_t index) { return (*tree.get<CodingValue::Array>())[index]; }

TEST(CodingValueTest, ANodeTakesAValueFromInsideItsOwnTree) {
  // Each element of the sample, copied and moved over the tree that holds it.
  const CodingValue expected[] = {CodingValue::integer(7), CodingValue::string(longText),
                                  CodingValue::array({CodingValue::integer(1), CodingValue::integer(2)}),
                                  CodingValue::dictionary({{"k", CodingValue::string(otherText)}})};
  for (std::size_t index = 0; index < std::size(expected); ++index) {
    SCOPED_TRACE(index);
    CodingValue copied = sample();
    copied = element(copied, index);
    EXPECT_EQ(copied, expected[index]);
    CodingValue moved = sample();
    moved = std::move(element(moved, index));
    EXPECT_EQ(moved, expected[index]);
  }
  // A dictionary's value, and a value two levels down.
  CodingValue tree = sample();
  tree = std::move((*element(tree, 3).get<CodingValue::Dictionary>())[0].second);
  EXPECT_EQ(tree, CodingValue::string(otherText));
  tree = sample();
  tree = element(element(tree, 2), 1);
  EXPECT_EQ(tree, CodingValue::integer(2));

  // A node given a copy of a tree it lies in holds that tree as it was.
  tree = sample();
  element(tree, 2) = tree;
  EXPECT_EQ(element(tree, 2), sample());
  EXPECT_EQ(element(tree, 3), sample().get<CodingValue::Array>()->back());
}

TEST(CodingValueTest, ANodeAssignedOrSwappedWithItselfKeepsItsValue) {
  CodingValue tree = sample();
  CodingValue& same = tree;
  tree = same;
  EXPECT_EQ(tree, sample());
  tree = std::move(same);
  EXPECT_EQ(tree, sample());
  using std::swap;
  swap(tree, same);
  EXPECT_EQ(tree, sample());

  CodingValue text = CodingValue::string(longText);
  swap(tree, text);
  EXPECT_EQ(tree, CodingValue::string(longText));
  EXPECT_EQ(text, sample());
  std::swap(tree, text);
  EXPECT_EQ(tree, sample());
  EXPECT_EQ(text, CodingValue::string(longText));
}

TEST(CodingValueTest, ANodeMovedFromIsNullAndUsable) {
  for (CodingValue made : {sample(), CodingValue::string(longText), CodingValue::dictionary(),
                           CodingValue::bigNumber("1e400", std::nullopt), CodingValue::integer(3)}) {
    CodingValue taken(std::move(made));
    EXPECT_TRUE(made.isNull());
    EXPECT_EQ(made.get<CodingValue::Array>(), nullptr);
    EXPECT_EQ(made.get<std::string>(), nullptr);
    CodingValue copy = made;
    EXPECT_EQ(copy, CodingValue::null());
    EXPECT_EQ(Foundation::stringView(Foundation::JSONEncoder::write(made)), "null");

    CodingValue assigned;
    assigned = std::move(taken);
    EXPECT_TRUE(taken.isNull());
    taken = assigned;  // a moved-from node takes a value again
    EXPECT_EQ(taken, assigned);
  }
}

// `levels` containers, each the only element of the next (dictionaries under "k" when `keyed`), around
// `innermost`; built without copies, as a caller builds a deep tree.
CodingValue nested(int levels, bool keyed, CodingValue innermost = CodingValue::null()) {
  CodingValue tree = std::move(innermost);
  for (int level = 0; level < levels; ++level) {
    if (keyed) {
      CodingValue::Dictionary entries;
      entries.emplace_back("k", std::move(tree));
      tree = CodingValue::dictionary(std::move(entries));
    } else {
      CodingValue::Array elements;
      elements.push_back(std::move(tree));
      tree = CodingValue::array(std::move(elements));
    }
  }
  return tree;
}

// The one child of a node that `nested` made.
CodingValue& onlyChild(CodingValue& node) {
  if (auto* entries = node.get<CodingValue::Dictionary>()) return entries->front().second;
  return node.get<CodingValue::Array>()->front();
}

TEST(CodingValueTest, ATreeNestedFarDeeperThanAnyDecoderReadsIsCopiedComparedAndFreedWithoutRecursion) {
  for (const bool keyed : {false, true}) {
    SCOPED_TRACE(keyed);
    // 200,000 levels: deep enough for a copy or a comparison by recursion to overflow the stack.
    CodingValue tree = nested(200'000, keyed, CodingValue::integer(1));
    CodingValue copy = tree;
    EXPECT_TRUE(copy == tree);
    // Only the innermost value differs.
    CodingValue* innermost = &copy;
    while (!innermost->get<std::int64_t>()) innermost = &onlyChild(*innermost);
    *innermost = CodingValue::integer(2);
    EXPECT_TRUE(copy != tree);
    copy = tree;  // over a tree as deep
    EXPECT_TRUE(copy == tree);
    // Its child moved up: one level less, as the tree's own child is.
    copy = std::move(onlyChild(copy));
    EXPECT_TRUE(copy == onlyChild(tree));
    EXPECT_TRUE(copy != tree);

    // The writers refuse it at their depth rather than follow it down.
    EXPECT_THROW((void)Foundation::JSONEncoder::write(tree), Foundation::EncodingError);
    EXPECT_THROW((void)Foundation::PropertyListEncoder::write(tree), Foundation::EncodingError);
  }
}

TEST(CodingValueTest, TreesCompareByKindKeysAndPayloadsInOrder) {
  EXPECT_EQ(sample(), sample());
  EXPECT_NE(CodingValue::integer(1), CodingValue::real(1));
  EXPECT_NE(CodingValue::array(), CodingValue::dictionary());
  EXPECT_NE(CodingValue::dictionary({{"a", CodingValue::null()}}), CodingValue::dictionary({{"b", CodingValue::null()}}));
  EXPECT_NE(CodingValue::array({CodingValue::integer(1), CodingValue::integer(2)}),
            CodingValue::array({CodingValue::integer(2), CodingValue::integer(1)}));
  EXPECT_NE(CodingValue::array({CodingValue::integer(1)}), CodingValue::array({CodingValue::integer(1), CodingValue::null()}));
  // NaN is equal to nothing, itself included, at any depth.
  const CodingValue notANumber = CodingValue::array({CodingValue::array({CodingValue::real(std::nan(""))})});
  EXPECT_FALSE(notANumber == notANumber);
}

}  // namespace
