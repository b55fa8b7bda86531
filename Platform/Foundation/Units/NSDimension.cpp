/*
 * Implements dimension units. Each one holds a non-null converter to its dimension's base unit,
 * and two units are equal only when both the symbol and the converter are equal. Conversion runs a
 * value into the base unit through one converter and out through the other. Archiving writes the
 * symbol and then the converter; decoding reads both back and refuses a record that lacks either.
 * The registration at the end makes NSDimension records decodable.
 */
#include "Platform/Foundation/Units/NSDimension.hpp"

#include <stdexcept>
#include <typeinfo>

#include "Platform/Foundation/Archiving/NSCoder.hpp"

namespace Foundation {
namespace {

// This runs in the member initializer list, so a null converter throws before a dimension exists;
// converter() and isEqual then dereference converter_ without checking it.
std::shared_ptr<const NSUnitConverter> required(std::shared_ptr<const NSUnitConverter> converter) {
  if (!converter) {
    throw std::invalid_argument("a dimension unit needs a converter");
  }
  return converter;
}

}  // namespace

NSDimension::NSDimension(std::string symbol, std::shared_ptr<const NSUnitConverter> converter)
    : NSUnit(std::move(symbol)), converter_(required(std::move(converter))) {}

NSDimension::NSDimension(std::string symbol, std::shared_ptr<const NSUnitConverter> converter,
                         detail::PredefinedUnit predefined)
    : NSUnit(std::move(symbol), predefined), converter_(required(std::move(converter))) {}

bool NSDimension::isEqual(const NSUnit& other) const {
  if (this == &other) {
    return true;
  }
  const auto* dimension = dynamic_cast<const NSDimension*>(&other);
  return dimension != nullptr && NSUnit::isEqual(other) && converter_->isEqual(*dimension->converter_);
}

// This compares dynamic types, so two NSUnitDuration units match, but an NSUnitDuration and a
// plain NSDimension do not.
bool NSDimension::isSameDimension(const NSDimension& other) const noexcept { return typeid(*this) == typeid(other); }

const NSCodingClass& NSDimension::codingClass() {
  static const NSCodingClass dimension{"NSDimension",
                                       {"NSDimension", "NSUnit", "NSObject"},
                                       [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
                                         return detail::decodeDimension<NSDimension>(coder);
                                       }};
  return dimension;
}

void NSDimension::encodeWithCoder(NSCoder& coder) const {
  NSUnit::encodeWithCoder(coder);
  coder.encodeObject(converter_.get(), "NS.converter");
}

namespace detail {

std::optional<DimensionRecord> decodeDimensionRecord(NSCoder& coder) {
  auto symbol = coder.decodeStringForKey("NS.symbol");
  if (!symbol) {
    return std::nullopt;
  }
  // The converter slot accepts only the linear converter's class record.
  auto converter = coder.decodeObjectOfClass<NSUnitConverter>(NSUnitConverterLinear::codingClass(), "NS.converter");
  if (!converter) {
    return std::nullopt;
  }
  return DimensionRecord{std::move(*symbol), std::move(converter)};
}

double convert(double value, const NSDimension& from, const NSDimension& to) {
  // Equal units skip the round trip, so the value comes back unchanged, with no rounding.
  if (from.isEqual(to)) {
    return value;
  }
  // For example, 90 minutes to hours: 90 × 60 gives 5400 base seconds, and 5400 / 3600 gives 1.5.
  return to.converter().valueFromBaseUnitValue(from.converter().baseUnitValueFromValue(value));
}

}  // namespace detail
namespace {
const NSCodingClassRegistration registration(NSDimension::codingClass());
}  // namespace

}  // namespace Foundation
