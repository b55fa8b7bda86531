#pragma once
// SingleValueEncodingContainer: writes one value as a whole; how a type stored as a single primitive
// writes itself (include "Platform/Foundation/Coding/Encoder.hpp").
//
//   void encode(Foundation::Encoder& encoder) const {
//     auto value = encoder.singleValueContainer();
//     value.encode(rawValue);
//   }

#include "Platform/Foundation/Coding/Encodable.hpp"

namespace Foundation {

class SingleValueEncodingContainer {
 public:
  SingleValueEncodingContainer(CodingValue& slot, const CodingFormat& format, const detail::CodingPathNode& node) noexcept
      : slot_(slot), format_(format), node_(node) {}
  SingleValueEncodingContainer(const SingleValueEncodingContainer&) = delete;
  SingleValueEncodingContainer& operator=(const SingleValueEncodingContainer&) = delete;

  [[nodiscard]] CodingPath codingPath() const { return node_.path(); }
  template <class T>
  void encode(const T& value) {
    detail::encodeValue(value, slot_, format_, node_);
  }
  void encodeNil() { slot_ = CodingValue::null(); }

 private:
  CodingValue& slot_;
  const CodingFormat& format_;
  detail::CodingPathNode node_;
};

}  // namespace Foundation
