#pragma once
// SingleValueDecodingContainer: one stored value, read as a whole; how a type stored as a single
// primitive reads itself (include "Platform/Foundation/Coding/Decoder.hpp").
//
//   explicit IonType(const Foundation::Decoder& decoder) {
//     const auto value = decoder.singleValueContainer();
//     rawValue = value.decode<std::int64_t>();
//   }
//
// Lifetime: no longer than the decoder it came from; one kept past the decode that made it throws
// std::logic_error at its next use.

#include "Platform/Foundation/Coding/Decodable.hpp"
#include "Platform/Foundation/Coding/DecodingScope.hpp"

namespace Foundation {

class SingleValueDecodingContainer {
 public:
  SingleValueDecodingContainer(detail::Stored value, const CodingFormat& format,
                               const detail::CodingPathNode& node) noexcept
      : value_(value), format_(format), node_(node) {}
  SingleValueDecodingContainer(const SingleValueDecodingContainer&) = delete;
  SingleValueDecodingContainer& operator=(const SingleValueDecodingContainer&) = delete;

  [[nodiscard]] CodingPath codingPath() const {
    mark_.require();
    return node_.path();
  }
  [[nodiscard]] bool decodeNil() const {
    mark_.require();
    return value_.json != nullptr ? detail::jsonIsNull(*value_.json) : value_.tree->isNull();
  }
  template <class T>
  [[nodiscard]] T decode() const {
    mark_.require();
    return detail::decodeValue<T>(value_, format_, node_);
  }

 private:
  detail::Stored value_;
  const CodingFormat& format_;
  detail::CodingPathNode node_;
  detail::ScopeMark mark_;  // of the decode that made it
};

}  // namespace Foundation
