/*
 * Implements the linear converter's arithmetic, its value equality and its archiving under two
 * keys. It also registers its class record, which NSDimension decoding requires for every
 * converter it reads.
 */
#include "Platform/Foundation/Units/NSUnitConverterLinear.hpp"

#include <memory>

#include "Platform/Foundation/Archiving/NSCoder.hpp"

namespace Foundation {

// With coefficient 60 and constant 0, 2 minutes give 120 base seconds.
double NSUnitConverterLinear::baseUnitValueFromValue(double value) const { return value * coefficient_ + constant_; }

double NSUnitConverterLinear::valueFromBaseUnitValue(double baseUnitValue) const {
  // This inverts baseUnitValueFromValue: with coefficient 60, 120 base seconds give 2.
  return (baseUnitValue - constant_) / coefficient_;
}

bool NSUnitConverterLinear::isEqual(const NSUnitConverter& other) const {
  const auto* linear = dynamic_cast<const NSUnitConverterLinear*>(&other);
  // Both fields are compared with exact ==, so coefficients that were computed differently can
  // compare unequal.
  return linear != nullptr && linear->coefficient_ == coefficient_ && linear->constant_ == constant_;
}

const NSCodingClass& NSUnitConverterLinear::codingClass() {
  static const NSCodingClass linear{"NSUnitConverterLinear",
                                    {"NSUnitConverterLinear", "NSUnitConverter", "NSObject"},
                                    [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
                                      // Only the coefficient is checked, so a record that lacks
                                      // just the constant still decodes.
                                      if (!coder.containsValueForKey("NS.coefficient")) {
                                        return nullptr;
                                      }
                                      const double coefficient = coder.decodeDoubleForKey("NS.coefficient");
                                      return std::make_shared<const NSUnitConverterLinear>(
                                          coefficient, coder.decodeDoubleForKey("NS.constant"));
                                    }};
  return linear;
}

void NSUnitConverterLinear::encodeWithCoder(NSCoder& coder) const {
  coder.encodeDouble(coefficient_, "NS.coefficient");
  coder.encodeDouble(constant_, "NS.constant");
}

namespace {
const NSCodingClassRegistration registration(NSUnitConverterLinear::codingClass());
}  // namespace

}  // namespace Foundation
