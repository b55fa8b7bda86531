#pragma once
// NSUnit: a unit of measure, known by its display symbol. Units are immutable and shared as
// std::shared_ptr<const T>; the predefined ones are the same object on every read.

#include <string>
#include <string_view>

namespace Foundation {

namespace detail {
// Marks a unit the platform predefines: the measurement formatter knows it under this CLDR core-unit
// identifier ("kilogram", "meter-per-second"). Units that callers make carry none.
struct PredefinedUnit {
  std::string_view measureUnitIdentifier;
};
}  // namespace detail

class NSUnit {
 public:
  explicit NSUnit(std::string symbol) : symbol_(std::move(symbol)) {}
  NSUnit(std::string symbol, detail::PredefinedUnit predefined)
      : symbol_(std::move(symbol)), measureUnitIdentifier_(predefined.measureUnitIdentifier) {}
  virtual ~NSUnit() = default;
  NSUnit(const NSUnit&) = delete;
  NSUnit& operator=(const NSUnit&) = delete;

  static constexpr bool supportsSecureCoding = true;

  [[nodiscard]] const std::string& symbol() const noexcept { return symbol_; }

  // The platform's object equality: the same object, or a unit with the same symbol.
  [[nodiscard]] virtual bool isEqual(const NSUnit& other) const;

  // The identifier under which the measurement formatter writes this unit with its own locale data;
  // empty for a unit made from a symbol and a converter (written as number, space, symbol).
  [[nodiscard]] std::string_view measureUnitIdentifier() const noexcept { return measureUnitIdentifier_; }

 private:
  std::string symbol_;
  std::string_view measureUnitIdentifier_;
};

}  // namespace Foundation
