#pragma once
// CodingPath: the keys that lead from the top of a stored value to the place a coder is working on,
// as errors report it. description() prints it the platform's way:
//   [CodingKeys(stringValue: "activities", intValue: nil), _CodingKey(stringValue: "Index 0", intValue: 0)]

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/AnyCodingKey.hpp"
#include "Platform/Foundation/Coding/CodingKey.hpp"

namespace Foundation {

using CodingPath = std::vector<AnyCodingKey>;

[[nodiscard]] std::string description(const CodingPath& path);

namespace detail {

// One step of a coding path, kept on the stack while a coder works below it. Decoding large arrays
// must not copy the path for every element, so the steps form a chain to the parent step and become
// a CodingPath only when an error needs one. The texts are views: they live as long as the key
// table, the stored value or the caller's key they were taken from, which outlives the step.
struct CodingPathNode {
  enum class Kind : unsigned char { top, key, index };

  const CodingPathNode* parent = nullptr;
  Kind kind = Kind::top;
  std::string_view typeName;
  std::string_view text;
  std::optional<int> intValue;
  int position = 0;
  bool owned = false;  // kept by a container (see OwnedSteps), not by a decoder

  template <CodingKey K>
  [[nodiscard]] static CodingPathNode key(const CodingPathNode& parent, const K& key) {
    return {&parent, Kind::key, codingKeyTypeName(key), codingKeyStringValue(key), codingKeyIntValue(key), 0};
  }
  [[nodiscard]] static CodingPathNode index(const CodingPathNode& parent, int position) {
    return {&parent, Kind::index, {}, {}, std::nullopt, position};
  }

  [[nodiscard]] CodingPath path() const;
  [[nodiscard]] std::optional<AnyCodingKey> lastKey() const;
};

// A step that a container keeps a copy of, for a nested value whose step is made for it alone.
struct OwnStep {
  const CodingPathNode& node;
};

// The steps of a nested container's path that no decoder holds: its own, and copies of those kept by
// the containers it was made from, which may be gone before it (a container of a temporary, as in
// decoder.container<K>().nestedUnkeyedContainer(key)). The steps a decoder holds outlive every
// container made from it and are referred to, so a container nested in one made from a decoder copies
// only its own step.
class OwnedSteps {
 public:
  explicit OwnedSteps(const CodingPathNode& step);
  OwnedSteps(const OwnedSteps&) = delete;
  OwnedSteps& operator=(const OwnedSteps&) = delete;

  [[nodiscard]] const CodingPathNode& node() const noexcept { return step_; }

 private:
  CodingPathNode step_;
  std::vector<CodingPathNode> ancestors_;  // nearest first, each linked to the next
};

}  // namespace detail
}  // namespace Foundation
