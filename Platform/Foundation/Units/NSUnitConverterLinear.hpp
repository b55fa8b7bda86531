#pragma once
// NSUnitConverterLinear: base value = value × coefficient + constant, and back.
//
//   auto perMinute = std::make_shared<const Foundation::NSUnitConverterLinear>(1.0 / 60);
//   perMinute->baseUnitValueFromValue(30);   // 0.5

#include "Platform/Foundation/Units/NSUnitConverter.hpp"

namespace Foundation {

class NSUnitConverterLinear final : public NSUnitConverter {
 public:
  explicit NSUnitConverterLinear(double coefficient, double constant = 0) noexcept
      : coefficient_(coefficient), constant_(constant) {}

  [[nodiscard]] double coefficient() const noexcept { return coefficient_; }
  [[nodiscard]] double constant() const noexcept { return constant_; }

  [[nodiscard]] double baseUnitValueFromValue(double value) const override;
  [[nodiscard]] double valueFromBaseUnitValue(double baseUnitValue) const override;
  [[nodiscard]] bool isEqual(const NSUnitConverter& other) const override;

  // Archived under "NS.coefficient" and "NS.constant"; a record without a coefficient is refused.
  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(NSCoder& coder) const override;

 private:
  double coefficient_;
  double constant_;
};

}  // namespace Foundation
