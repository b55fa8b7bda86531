#pragma once
// JSONEncoder: writes an Encodable value as compact JSON, with the platform's default settings: a Date
// is written as its seconds since 2001-01-01 00:00:00 UTC, keys in the order they were encoded,
// numbers in their shortest round-trip form ("750614760", "86400.5", "1e-05"), "/" escaped as "\/".
//
//   Foundation::Data bytes = Foundation::JSONEncoder().encode(schedule);
//   Foundation::JSONEncoder().encode(2.5);  // "2.5": the top level may be any value
//
// NaN and the infinities fail with EncodingError::invalidValue ("Unable to encode Double.nan
// directly in JSON."), and so do a text that is not UTF-8 and containers nested deeper than
// Encoder::maximumDepth, at the value's coding path. Foundation::Data is written as base64 text.

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {

class JSONEncoder {
 public:
  template <class T>
  [[nodiscard]] Data encode(const T& value) const {
    return write(Encoder::encode(value, CodingFormat::json()));
  }

  // The JSON text of a value tree; data nodes as base64 text.
  [[nodiscard]] static Data write(const CodingValue& tree);
};

}  // namespace Foundation
