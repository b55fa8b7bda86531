#pragma once
// UnkeyedEncodingContainer: appends elements to an array. Obtained from Encoder::unkeyedContainer()
// (include "Platform/Foundation/Coding/Encoder.hpp").
//
//   auto items = encoder.unkeyedContainer();
//   for (double value : values) items.encode(value);
//
// Lifetime as for KeyedEncodingContainer.

#include "Platform/Foundation/Coding/CodingKey.hpp"
#include "Platform/Foundation/Coding/Encodable.hpp"
#include "Platform/Foundation/Coding/KeyedEncodingContainer.hpp"

namespace Foundation {

class UnkeyedEncodingContainer {
 public:
  UnkeyedEncodingContainer(CodingValue::Array& elements, const CodingFormat& format,
                           const detail::CodingPathNode& node) noexcept
      : elements_(elements), format_(format), node_(node) {}
  UnkeyedEncodingContainer(const UnkeyedEncodingContainer&) = delete;
  UnkeyedEncodingContainer& operator=(const UnkeyedEncodingContainer&) = delete;

  [[nodiscard]] CodingPath codingPath() const { return node_.path(); }
  [[nodiscard]] int count() const noexcept { return static_cast<int>(elements_.size()); }

  template <class T>
  void encode(const T& value) {
    const auto node = detail::CodingPathNode::index(node_, count());
    detail::encodeValue(value, elements_.emplace_back(), format_, node);
  }
  void encodeNil() { elements_.emplace_back(); }

  template <CodingKey N>
  [[nodiscard]] KeyedEncodingContainer<N> nestedContainer() {
    const auto node = detail::CodingPathNode::index(node_, count());
    auto& slot = elements_.emplace_back(CodingValue::dictionary());
    return {*slot.get<CodingValue::Dictionary>(), format_, node};
  }
  [[nodiscard]] UnkeyedEncodingContainer nestedUnkeyedContainer() {
    const auto node = detail::CodingPathNode::index(node_, count());
    auto& slot = elements_.emplace_back(CodingValue::array());
    return {*slot.get<CodingValue::Array>(), format_, node};
  }

 private:
  CodingValue::Array& elements_;
  const CodingFormat& format_;
  detail::CodingPathNode node_;
};

}  // namespace Foundation
