#pragma once
// SingleValueEncodingContainer: writes one value as a whole; how a type stored as a single primitive
// writes itself (include "Platform/Foundation/Coding/Encoder.hpp").
//
//   void encode(Foundation::Encoder& encoder) const {
//     auto value = encoder.singleValueContainer();
//     value.encode(rawValue);
//   }
//
// A value written again replaces the first; one written after the encoder gave out a keyed or an
// unkeyed container is an EncodingError. Lifetime as for KeyedEncodingContainer.

#include <memory>

#include "Platform/Foundation/Coding/Encodable.hpp"

namespace Foundation {

class SingleValueEncodingContainer {
 public:
  SingleValueEncodingContainer(std::shared_ptr<detail::EncoderStorage> storage, const CodingFormat& format,
                               detail::EncodingPath path) noexcept
      : storage_(std::move(storage)), format_(format), path_(std::move(path)) {}
  SingleValueEncodingContainer(const SingleValueEncodingContainer&) = delete;
  SingleValueEncodingContainer& operator=(const SingleValueEncodingContainer&) = delete;

  [[nodiscard]] CodingPath codingPath() const { return path_.path(); }
  template <class T>
  void encode(const T& value) {
    detail::checkSingleValue(*storage_, path_);
    CodingValue encoded = detail::encodeValue(value, format_, detail::EncodingStep::at(path_));
    detail::storeSingleValue(*storage_, std::move(encoded), path_);
  }
  void encodeNil() { detail::storeSingleValue(*storage_, CodingValue::null(), path_); }

 private:
  std::shared_ptr<detail::EncoderStorage> storage_;
  const CodingFormat& format_;
  detail::EncodingPath path_;
};

}  // namespace Foundation
