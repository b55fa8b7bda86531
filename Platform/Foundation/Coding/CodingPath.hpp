#pragma once
// CodingPath: the keys that lead from the top of a stored value to the place a coder is working on,
// as errors report it. description() prints it the platform's way:
//   [CodingKeys(stringValue: "activities", intValue: nil), _CodingKey(stringValue: "Index 0", intValue: 0)]

#include <cstddef>
#include <memory>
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

// The path of an encoder's container: a chain of steps, each shared by the containers made below it,
// so that a container keeps its whole path, every key as given, however long it outlives the
// containers and keys it was made from.
class EncodingPath {
 public:
  EncodingPath() noexcept = default;  // the top
  [[nodiscard]] EncodingPath appending(AnyCodingKey key) const;
  [[nodiscard]] CodingPath path() const;
  // The number of keys from the top.
  [[nodiscard]] std::size_t depth() const noexcept;

 private:
  struct Step;
  std::shared_ptr<const Step> last_;
};

struct EncodingPath::Step {
  EncodingPath parent;
  AnyCodingKey key;
  std::size_t depth;
};

inline std::size_t EncodingPath::depth() const noexcept { return last_ ? last_->depth : 0; }

// The place of a value while it is being encoded: a container's path, or a key or an index below a
// place. It lives on the stack for the encoding of that value alone, so its texts are views (of the key
// table, or of the key the caller passed for the call); it becomes an EncodingPath only when a
// container of the value needs one, and a CodingPath only for an error.
struct EncodingStep {
  const EncodingPath* base = nullptr;    // the path below which this place is, unless `parent` is
  const EncodingStep* parent = nullptr;  // a place below a place still being encoded (a vector's element)
  CodingPathNode::Kind kind = CodingPathNode::Kind::top;  // top: the place is the parent itself
  std::string_view typeName;
  std::string_view text;
  std::optional<int> intValue;
  int position = 0;

  [[nodiscard]] static EncodingStep at(const EncodingPath& path) noexcept {
    return {&path, nullptr, CodingPathNode::Kind::top, {}, {}, std::nullopt, 0};
  }
  template <CodingKey K>
  [[nodiscard]] static EncodingStep key(const EncodingPath& parent, const K& key) {
    return {&parent, nullptr, CodingPathNode::Kind::key, codingKeyTypeName(key), codingKeyStringValue(key),
            codingKeyIntValue(key), 0};
  }
  [[nodiscard]] static EncodingStep index(const EncodingPath& parent, int position) noexcept {
    return {&parent, nullptr, CodingPathNode::Kind::index, {}, {}, std::nullopt, position};
  }
  [[nodiscard]] static EncodingStep index(const EncodingStep& parent, int position) noexcept {
    return {nullptr, &parent, CodingPathNode::Kind::index, {}, {}, std::nullopt, position};
  }

  [[nodiscard]] EncodingPath owned() const;
  [[nodiscard]] CodingPath path() const { return owned().path(); }
  [[nodiscard]] std::size_t depth() const noexcept;
};

}  // namespace detail
}  // namespace Foundation
