#pragma once
// UnkeyedDecodingContainer: the elements of a stored array, read in order. Obtained from
// Decoder::unkeyedContainer() (include "Platform/Foundation/Coding/Decoder.hpp").
//
//   auto items = decoder.unkeyedContainer();
//   while (!items.isAtEnd()) values.push_back(items.decode<double>());
//
// Reading past the end fails with valueNotFound ("Unkeyed container is at end."), except through
// decodeIfPresent, which gives nullopt there. Lifetime as for
// KeyedDecodingContainer: no longer than the decoder it came from; neither copied nor moved; one kept
// past the decode that made it throws std::logic_error at its next use.

#include <optional>

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Decodable.hpp"
#include "Platform/Foundation/Coding/KeyedDecodingContainer.hpp"

namespace Foundation {

class UnkeyedDecodingContainer {
 public:
  // Over the value a decoder reads: the decoder's path step, which outlives the container.
  UnkeyedDecodingContainer(const CodingValue::Array& elements, const CodingFormat& format,
                           const detail::CodingPathNode& node) noexcept
      : elements_(&elements), format_(format), node_(node) {}
  UnkeyedDecodingContainer(detail::JSONContainer& array, const CodingFormat& format,
                           const detail::CodingPathNode& node) noexcept
      : json_(&array), format_(format), node_(node) {}
  // Over a nested value: a copy of the step made for it.
  UnkeyedDecodingContainer(const CodingValue::Array& elements, const CodingFormat& format, detail::OwnStep step)
      : elements_(&elements), format_(format), own_(std::in_place, step.node), node_(own_->node()) {}
  UnkeyedDecodingContainer(detail::JSONContainer& array, const CodingFormat& format, detail::OwnStep step)
      : json_(&array), format_(format), own_(std::in_place, step.node), node_(own_->node()) {}
  UnkeyedDecodingContainer(const UnkeyedDecodingContainer&) = delete;
  UnkeyedDecodingContainer& operator=(const UnkeyedDecodingContainer&) = delete;
  ~UnkeyedDecodingContainer() {
    if (json_ != nullptr && mark_.live()) detail::jsonClose(*json_);
  }

  [[nodiscard]] CodingPath codingPath() const {
    mark_.require();
    return node_.path();
  }
  [[nodiscard]] std::optional<int> count() const {
    mark_.require();
    return static_cast<int>(json_ != nullptr ? detail::jsonCount(*json_) : elements_->size());
  }
  // Every reading asks this first.
  [[nodiscard]] bool isAtEnd() const {
    mark_.require();
    return json_ != nullptr ? detail::jsonAtEnd(*json_) : index_ >= elements_->size();
  }
  [[nodiscard]] int currentIndex() const noexcept { return static_cast<int>(index_); }

  // Steps over the current element and answers true when it is null; answers false and stays otherwise.
  [[nodiscard]] bool decodeNil();
  template <class T>
  [[nodiscard]] T decode();
  // nullopt (and a step) for null, and nullopt at the end, where nothing is left to step over; the
  // decoded element otherwise.
  template <class T>
  [[nodiscard]] std::optional<T> decodeIfPresent();

  template <CodingKey N>
  [[nodiscard]] KeyedDecodingContainer<N> nestedContainer();
  [[nodiscard]] UnkeyedDecodingContainer nestedUnkeyedContainer();

 private:
  [[nodiscard]] detail::CodingPathNode currentNode() const {
    return detail::CodingPathNode::index(node_, currentIndex());
  }

  // The current element, stored at `index_` or the JSON array's current one.
  [[nodiscard]] detail::Stored current() const {
    if (json_ != nullptr) return detail::jsonElement(*json_);
    return (*elements_)[index_];
  }
  void step() {
    if (json_ != nullptr) detail::jsonNext(*json_);
    ++index_;
  }

  const CodingValue::Array* elements_ = nullptr;  // one of the two
  detail::JSONContainer* json_ = nullptr;
  const CodingFormat& format_;
  std::optional<detail::OwnedSteps> own_;  // a nested container's steps; none over a decoder's value
  const detail::CodingPathNode& node_;
  std::size_t index_ = 0;
  detail::ScopeMark mark_;  // of the decode that made it
};

}  // namespace Foundation
