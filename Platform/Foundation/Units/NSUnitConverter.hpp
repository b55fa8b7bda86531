#pragma once
// NSUnitConverter: turns a value in one unit into the value in its dimension's base unit and back. Every
// NSDimension unit carries one; converters are immutable, shared between units and archived with them.

#include "Platform/Foundation/Archiving/NSSecureCoding.hpp"

namespace Foundation {

class NSUnitConverter : public NSSecureCoding {
 public:
  ~NSUnitConverter() override = default;
  NSUnitConverter(const NSUnitConverter&) = delete;
  NSUnitConverter& operator=(const NSUnitConverter&) = delete;

  // baseUnitValue(fromValue:): a value in this converter's unit, in the base unit.
  [[nodiscard]] virtual double baseUnitValueFromValue(double value) const = 0;
  // value(fromBaseUnitValue:): a value in the base unit, in this converter's unit.
  [[nodiscard]] virtual double valueFromBaseUnitValue(double baseUnitValue) const = 0;
  // Whether both converters do the same arithmetic (the platform's object equality).
  [[nodiscard]] virtual bool isEqual(const NSUnitConverter& other) const = 0;

 protected:
  NSUnitConverter() = default;
};

}  // namespace Foundation
