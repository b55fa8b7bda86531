/*
 * Appends elements in order to an array it holds through `detail::Shared`, naming each element's
 * path step by the array's count at that moment. Each call encodes its element in full before
 * pushing it. The nested containers are handed what `appendedDictionary` or `appendedArray`
 * returns for the array, together with an owned copy of their step.
 */
#pragma once
// UnkeyedEncodingContainer: appends elements to an array. Obtained from Encoder::unkeyedContainer()
// (include "Platform/Foundation/Coding/Encoder.hpp").
//
//   auto items = encoder.unkeyedContainer();
//   for (double value : values) items.encode(value);
//
// Lifetime as for KeyedEncodingContainer. An element whose encoding throws is not appended.

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Encodable.hpp"
#include "Platform/Foundation/Coding/KeyedEncodingContainer.hpp"

namespace Foundation {

class UnkeyedEncodingContainer {
 public:
  UnkeyedEncodingContainer(detail::Shared<CodingValue::Array> elements, const CodingFormat& format,
                           detail::EncodingPath path) noexcept
      : elements_(std::move(elements)), format_(format), path_(std::move(path)) {}
  UnkeyedEncodingContainer(const UnkeyedEncodingContainer&) = delete;
  UnkeyedEncodingContainer& operator=(const UnkeyedEncodingContainer&) = delete;

  [[nodiscard]] CodingPath codingPath() const { return path_.path(); }
  [[nodiscard]] int count() const noexcept { return static_cast<int>(elements_->size()); }

  template <class T>
  void encode(const T& value) {
    // The index is the count before the push, so it names the slot this element will take: with
    // two elements already in, it is 2.
    const auto step = detail::EncodingStep::index(path_, count());
    detail::checkDepth(step);
    CodingValue encoded = detail::encodeValue(value, format_, step);
    elements_->push_back(std::move(encoded));
  }
  void encodeNil() {
    // The depth is checked as for any element, even though nothing is encoded here.
    detail::checkDepth(detail::EncodingStep::index(path_, count()));
    elements_->emplace_back();
  }

  template <CodingKey N>
  [[nodiscard]] KeyedEncodingContainer<N> nestedContainer() {
    // The step is taken before `appendedDictionary` runs, so the nested container's path names the
    // slot it is given rather than the one after it.
    const auto step = detail::EncodingStep::index(path_, count());
    auto entries = detail::appendedDictionary(*elements_, step);
    return {std::move(entries), format_, step.owned()};
  }
  [[nodiscard]] UnkeyedEncodingContainer nestedUnkeyedContainer() {
    const auto step = detail::EncodingStep::index(path_, count());
    auto elements = detail::appendedArray(*elements_, step);
    return {std::move(elements), format_, step.owned()};
  }

 private:
  detail::Shared<CodingValue::Array> elements_;
  const CodingFormat& format_;
  detail::EncodingPath path_;
};

}  // namespace Foundation
