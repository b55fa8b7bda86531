#pragma once
// NSDimension: a unit of one physical dimension, with a converter to the dimension's base unit. Each
// dimension is a subclass (NSUnitLength, CustomUnits::UnitDensity, ...) whose class-level members are its
// shared units; measurements convert between units of the same subclass.

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Units/NSUnit.hpp"
#include "Platform/Foundation/Units/NSUnitConverter.hpp"
#include "Platform/Foundation/Units/NSUnitConverterLinear.hpp"

namespace Foundation {

class NSDimension : public NSUnit {
 public:
  // init(symbol:converter:). Throws std::invalid_argument for a null converter.
  NSDimension(std::string symbol, std::shared_ptr<const NSUnitConverter> converter);
  NSDimension(std::string symbol, std::shared_ptr<const NSUnitConverter> converter, detail::PredefinedUnit predefined);

  [[nodiscard]] const NSUnitConverter& converter() const noexcept { return *converter_; }

  // The same object, or a dimension unit with the same symbol and an equal converter.
  [[nodiscard]] bool isEqual(const NSUnit& other) const override;

  // Whether both units belong to the same dimension class, so that values convert between them.
  [[nodiscard]] bool isSameDimension(const NSDimension& other) const noexcept;

  // Archived under "NS.symbol" and "NS.converter" (a linear converter). Each dimension class has a class
  // record of its own, so that a unit comes back as its class; a record without a symbol or a converter
  // is refused.
  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(NSCoder& coder) const override;

 private:
  std::shared_ptr<const NSUnitConverter> converter_;
};

namespace detail {

// value in `from`, expressed in `to` (both of one dimension): through the base unit, as the platform does.
[[nodiscard]] double convert(double value, const NSDimension& from, const NSDimension& to);

// What an archived dimension unit holds; none when the record lacks either part.
struct DimensionRecord {
  std::string symbol;
  std::shared_ptr<const NSUnitConverter> converter;
};
[[nodiscard]] std::optional<DimensionRecord> decodeDimensionRecord(NSCoder& coder);

// init(coder:) of dimension class Unit: a new unit of that class, or nullptr for a refused record.
template <class Unit>
[[nodiscard]] std::shared_ptr<const Unit> decodeDimension(NSCoder& coder) {
  auto record = decodeDimensionRecord(coder);
  if (!record) {
    return nullptr;
  }
  return std::make_shared<const Unit>(std::move(record->symbol), std::move(record->converter));
}

// The class record of dimension class Unit, archived as `className`; made once per class.
template <class Unit>
[[nodiscard]] const NSCodingClass& dimensionCodingClass(const char* className) {
  static const NSCodingClass record{
      className,
      {className, "NSDimension", "NSUnit", "NSObject"},
      [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> { return decodeDimension<Unit>(coder); }};
  return record;
}

// A unit of class Unit with a linear converter of `coefficient` and no constant.
template <class Unit>
[[nodiscard]] std::shared_ptr<const Unit> makeLinearUnit(std::string symbol, double coefficient);

// The same, marked as predefined by the platform.
template <class Unit>
[[nodiscard]] std::shared_ptr<const Unit> makePredefinedUnit(std::string symbol, double coefficient,
                                                             std::string_view measureUnitIdentifier);

}  // namespace detail
}  // namespace Foundation

// Unit tables. A dimension's header lists its shared units once, as rows (member, symbol, coefficient
// [, formatter identifier]) of a list macro taking the row macro and the owning and unit classes, e.g.
//
//   #define FOUNDATION_NSUNITMASS_UNITS(ROW, ...) ROW(__VA_ARGS__, kilograms, "kg", 1.0, "kilogram") ...
//
// The header declares the members with FOUNDATION_DECLARE_UNIT, its .cpp defines them with
// FOUNDATION_DEFINE_PREDEFINED_UNIT or FOUNDATION_DEFINE_UNIT: each member is one function-local static,
// made on its first read (safe when first reads race) and the same object on every read after.
#define FOUNDATION_DECLARE_UNIT(Owner, Unit, member, ...) \
  [[nodiscard]] static const std::shared_ptr<const Unit>& member();

#define FOUNDATION_DEFINE_PREDEFINED_UNIT(Owner, Unit, member, symbol, coefficient, identifier) \
  const std::shared_ptr<const Unit>& Owner::member() {                                          \
    static const std::shared_ptr<const Unit> unit =                                             \
        ::Foundation::detail::makePredefinedUnit<Unit>(symbol, coefficient, identifier);        \
    return unit;                                                                                \
  }

#define FOUNDATION_DEFINE_UNIT(Owner, Unit, member, symbol, coefficient)                                             \
  const std::shared_ptr<const Unit>& Owner::member() {                                                               \
    static const std::shared_ptr<const Unit> unit = ::Foundation::detail::makeLinearUnit<Unit>(symbol, coefficient); \
    return unit;                                                                                                     \
  }

namespace Foundation::detail {

template <class Unit>
std::shared_ptr<const Unit> makeLinearUnit(std::string symbol, double coefficient) {
  return std::make_shared<const Unit>(std::move(symbol), std::make_shared<const NSUnitConverterLinear>(coefficient));
}

template <class Unit>
std::shared_ptr<const Unit> makePredefinedUnit(std::string symbol, double coefficient,
                                               std::string_view measureUnitIdentifier) {
  return std::make_shared<const Unit>(std::move(symbol), std::make_shared<const NSUnitConverterLinear>(coefficient),
                                      PredefinedUnit{measureUnitIdentifier});
}

}  // namespace Foundation::detail
