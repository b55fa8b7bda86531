#pragma once
// UnitProduct: lets a unit class declare itself the product of two other dimensions, so that measurements
// multiply and divide across them (speed × duration = length). A class adopts it by deriving a companion
// from UnitProduct<Companion, Factor1, Factor2, Product> and giving that companion a static
// defaultUnitMapping(); preferredUnitMappings() is the empty list unless the companion declares its own.
// The lookups walk the preferred mappings in order and fall back to the default; the arithmetic uses the
// default mapping only.
//
//   auto mapping = CustomUnits::NSUnitLength::unitMappingFactor1Factor2(NSUnitSpeed::kilometersPerSecond(),
//                                                                       NSUnitDuration::seconds());
//   mapping.product;   // NSUnitLength::meters()

#include <memory>
#include <stdexcept>
#include <vector>

#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

// A unit of Factor1 times a unit of Factor2 is a unit of Product. Holds the shared units, compares them as
// objects (the same units, not equal ones).
template <class Factor1, class Factor2, class Product>
struct UnitMapping {
  std::shared_ptr<const Factor1> factor1;
  std::shared_ptr<const Factor2> factor2;
  std::shared_ptr<const Product> product;

  friend bool operator==(const UnitMapping&, const UnitMapping&) = default;
};

template <class Self, class F1, class F2, class P>
struct UnitProduct {
  using Factor1 = F1;
  using Factor2 = F2;
  using Product = P;
  using UnitMapping = CustomUnits::UnitMapping<F1, F2, P>;

  // The mappings tried by the lookups, most preferred first: none unless the adopter says otherwise.
  [[nodiscard]] static std::vector<UnitMapping> preferredUnitMappings() { return {}; }

  // unitMapping(factor1:factor2:), unitMapping(product:factor2:), unitMapping(product:factor1:): the first
  // preferred mapping holding units equal to both arguments, else the default mapping. A null unit
  // throws std::invalid_argument, as a measurement refuses one.
  [[nodiscard]] static UnitMapping unitMappingFactor1Factor2(const std::shared_ptr<const F1>& factor1,
                                                             const std::shared_ptr<const F2>& factor2) {
    requireUnits(factor1, factor2);
    return firstMatching([&](const UnitMapping& mapping) {
      return mapping.factor1->isEqual(*factor1) && mapping.factor2->isEqual(*factor2);
    });
  }
  [[nodiscard]] static UnitMapping unitMappingProductFactor2(const std::shared_ptr<const P>& product,
                                                             const std::shared_ptr<const F2>& factor2) {
    requireUnits(product, factor2);
    return firstMatching([&](const UnitMapping& mapping) {
      return mapping.product->isEqual(*product) && mapping.factor2->isEqual(*factor2);
    });
  }
  [[nodiscard]] static UnitMapping unitMappingProductFactor1(const std::shared_ptr<const P>& product,
                                                             const std::shared_ptr<const F1>& factor1) {
    requireUnits(product, factor1);
    return firstMatching([&](const UnitMapping& mapping) {
      return mapping.product->isEqual(*product) && mapping.factor1->isEqual(*factor1);
    });
  }

  // The arithmetic behind the adopter's operators, always in the default mapping's units: x in its
  // factor-1 unit times y in its factor-2 unit; z in the product unit divided by x or by y.
  [[nodiscard]] static Foundation::Measurement<P> product(const Foundation::Measurement<F1>& x,
                                                          const Foundation::Measurement<F2>& y) {
    const UnitMapping mapping = Self::defaultUnitMapping();
    const double a = x.converted(mapping.factor1).value;
    const double b = y.converted(mapping.factor2).value;
    return {b * a, mapping.product};
  }
  [[nodiscard]] static Foundation::Measurement<F2> quotient(const Foundation::Measurement<P>& z,
                                                            const Foundation::Measurement<F1>& x) {
    const UnitMapping mapping = Self::defaultUnitMapping();
    return {z.converted(mapping.product).value / x.converted(mapping.factor1).value, mapping.factor2};
  }
  [[nodiscard]] static Foundation::Measurement<F1> quotient(const Foundation::Measurement<P>& z,
                                                            const Foundation::Measurement<F2>& y) {
    const UnitMapping mapping = Self::defaultUnitMapping();
    return {z.converted(mapping.product).value / y.converted(mapping.factor2).value, mapping.factor1};
  }

 private:
  static void requireUnits(const auto& first, const auto& second) {
    if (!first || !second) {
      throw std::invalid_argument("a unit mapping lookup needs two units");
    }
  }
  template <class Matches>
  [[nodiscard]] static UnitMapping firstMatching(Matches matches) {
    for (const UnitMapping& mapping : Self::preferredUnitMappings()) {
      if (matches(mapping)) {
        return mapping;
      }
    }
    return Self::defaultUnitMapping();
  }
};

}  // namespace CustomUnits
