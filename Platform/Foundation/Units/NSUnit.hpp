#pragma once
// NSUnit: a unit of measure, known by its display symbol. Units are immutable and shared as
// std::shared_ptr<const T>; the predefined ones are the same object on every read.

#include <string>
#include <string_view>

#include "Platform/Foundation/Archiving/NSSecureCoding.hpp"

namespace Foundation {

namespace detail {
// Marks a unit the platform predefines: the measurement formatter knows it under this CLDR core-unit
// identifier ("kilogram", "meter-per-second"). Units that callers make carry none.
struct PredefinedUnit {
  std::string_view measureUnitIdentifier;
};
}  // namespace detail

class NSUnit : public NSSecureCoding {
 public:
  explicit NSUnit(std::string symbol) : symbol_(std::move(symbol)) {}
  NSUnit(std::string symbol, detail::PredefinedUnit predefined)
      : symbol_(std::move(symbol)), measureUnitIdentifier_(predefined.measureUnitIdentifier) {}
  ~NSUnit() override = default;
  NSUnit(const NSUnit&) = delete;
  NSUnit& operator=(const NSUnit&) = delete;

  static constexpr bool supportsSecureCoding = true;

  [[nodiscard]] const std::string& symbol() const noexcept { return symbol_; }

  // The platform's object equality: the same object, or a unit with the same symbol.
  [[nodiscard]] virtual bool isEqual(const NSUnit& other) const;

  // The identifier under which the measurement formatter writes this unit with its own locale data;
  // empty for a unit made from a symbol and a converter (written as number, space, symbol).
  [[nodiscard]] std::string_view measureUnitIdentifier() const noexcept { return measureUnitIdentifier_; }

  // Archived under "NS.symbol"; a record without a symbol string is refused.
  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(NSCoder& coder) const override;

 private:
  std::string symbol_;
  std::string_view measureUnitIdentifier_;
};

}  // namespace Foundation
