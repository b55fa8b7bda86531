/*
 * Turns the chained path steps of decoders and encoders into CodingPath vectors for errors.
 * Decoder steps link to their parents by plain pointers; they are walked from the last step up to
 * the top and then reversed. OwnedSteps copies the steps that only containers keep, and encoder
 * places become shared EncodingPath chains only when owned() is called.
 */
#include "Platform/Foundation/Coding/CodingPath.hpp"

#include <algorithm>

namespace Foundation {

std::string description(const CodingPath& path) {
  std::string text = "[";
  for (const AnyCodingKey& key : path) {
    // A separator goes before every key but the first, since the text is longer than "[" once a
    // key is in it.
    if (text.size() > 1) text += ", ";
    text += key.description();
  }
  return text + "]";
}

namespace detail {

std::optional<AnyCodingKey> CodingPathNode::lastKey() const {
  switch (kind) {
    case Kind::top:
      return std::nullopt;
    case Kind::index:
      return AnyCodingKey::index(position);
    case Kind::key:
      break;
  }
  return AnyCodingKey(std::string(text), intValue, typeName);
}

OwnedSteps::OwnedSteps(const CodingPathNode& step) : step_(step) {
  step_.owned = true;
  const CodingPathNode* above = step.parent;
  // Only owned steps are copied, nearest first, up to the first step a decoder holds or the top.
  // That step outlives the container, so it is referred to rather than copied.
  for (; above != nullptr && above->owned; above = above->parent) ancestors_.push_back(*above);
  // Linked once every copy is in place, where it stays.
  step_.parent = ancestors_.empty() ? above : &ancestors_.front();
  // Each copy links to the next, and the farthest links to the first unowned step. For owned steps
  // A then B above decoder step D, the links run step_ → A' → B' → D.
  for (std::size_t index = 0; index < ancestors_.size(); ++index) {
    ancestors_[index].parent = index + 1 < ancestors_.size() ? &ancestors_[index + 1] : above;
  }
}

CodingPath CodingPathNode::path() const {
  CodingPath keys;
  for (const CodingPathNode* node = this; node != nullptr; node = node->parent) {
    // Top steps name no key and are skipped.
    if (auto key = node->lastKey()) keys.push_back(std::move(*key));
  }
  std::reverse(keys.begin(), keys.end());
  return keys;
}

EncodingPath EncodingPath::appending(AnyCodingKey key) const {
  EncodingPath path;
  // Each step stores its own depth, so depth() is read in constant time rather than by walking the
  // chain.
  path.last_ = std::make_shared<const Step>(Step{*this, std::move(key), depth() + 1});
  return path;
}

CodingPath EncodingPath::path() const {
  CodingPath keys;
  for (const Step* step = last_.get(); step != nullptr; step = step->parent.last_.get()) keys.push_back(step->key);
  std::reverse(keys.begin(), keys.end());
  return keys;
}

EncodingPath EncodingStep::owned() const {
  // A place below a place is built from its parent place; otherwise it is built from its base
  // path, or from the top when it has neither. The recursion builds the chain from the top down.
  EncodingPath above = parent ? parent->owned() : base ? *base : EncodingPath();
  switch (kind) {
    case CodingPathNode::Kind::top:
      return above;
    case CodingPathNode::Kind::index:
      return above.appending(AnyCodingKey::index(position));
    case CodingPathNode::Kind::key:
      break;
  }
  return above.appending(AnyCodingKey(std::string(text), intValue, typeName));
}

std::size_t EncodingStep::depth() const noexcept {
  const std::size_t above = parent ? parent->depth() : base ? base->depth() : 0;
  // A top place is its parent itself and adds no key to the depth.
  return kind == CodingPathNode::Kind::top ? above : above + 1;
}

}  // namespace detail
}  // namespace Foundation
