#include "Platform/Foundation/Coding/Encoder.hpp"

#include <cmath>
#include <string>

namespace Foundation {

CodingValue::Dictionary& Encoder::dictionarySlot() {
  used_ = true;
  if (slot_.get<CodingValue::Dictionary>() == nullptr) slot_ = CodingValue::dictionary();
  return *slot_.get<CodingValue::Dictionary>();
}

CodingValue::Array& Encoder::arraySlot() {
  used_ = true;
  if (slot_.get<CodingValue::Array>() == nullptr) slot_ = CodingValue::array();
  return *slot_.get<CodingValue::Array>();
}

namespace detail {

CodingValue boxDouble(double value, const CodingFormat& format, const Node& node) {
  if (std::isfinite(value) || format.allowsNonFiniteNumbers) return CodingValue::real(value);
  const std::string text = numberText(value);
  throw EncodingError::invalidValue(
      text, {node.path(), "Unable to encode Double." + text + " directly in " + std::string(format.formatName) + ".",
             nullptr});
}

CodingValue boxDate(Date value, const CodingFormat& format, const Node& node) {
  if (format.datesAsNumbers) return boxDouble(value.timeIntervalSinceReferenceDate(), format, node);
  return CodingValue::date(value);
}

}  // namespace detail
}  // namespace Foundation
