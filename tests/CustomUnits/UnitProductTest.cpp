/*
 * Checks the unit product that ties speed times duration to length. Each mapping names one unit of
 * each kind. A lookup by any two of the three units returns the first preferred mapping whose
 * units match by equality, falls back to the default mapping when none matches, and throws
 * std::invalid_argument on a null unit. The * and / operators convert their operands into the
 * default mapping's units and return the result in that mapping's third unit. An adopter that
 * supplies no preferred list gets the default from every lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "CustomUnits/Dimensions/NSUnitDuration.hpp"
#include "CustomUnits/Dimensions/NSUnitLength.hpp"
#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"
#include "CustomUnits/UnitProduct.hpp"

namespace {

using namespace CustomUnits;
using Foundation::Measurement;
using Speed = Measurement<Foundation::NSUnitSpeed>;
using Duration = Measurement<Foundation::NSUnitDuration>;
using Length = Measurement<Foundation::NSUnitLength>;
using Mapping = NSUnitLength::UnitMapping;

// The default mapping used by the length dimension: m/s, s and m.
const Mapping defaultMapping() {
  return {NSUnitSpeed::metersPerSecond(), NSUnitDuration::seconds(), NSUnitLength::meters()};
}
// Shares seconds and metres with the default, so any lookup that leaves the speed out matches both
// mappings.
const Mapping kilometersPerSecondMapping() {
  return {NSUnitSpeed::kilometersPerSecond(), NSUnitDuration::seconds(), NSUnitLength::meters()};
}

// The order of the preferred list matters, since lookups stop at the first match; km/s comes
// before m/s.
TEST(UnitProductTest, LengthIsSpeedTimesDuration) {
  EXPECT_EQ(NSUnitLength::defaultUnitMapping(), defaultMapping());
  const auto preferred = NSUnitLength::preferredUnitMappings();
  ASSERT_EQ(preferred.size(), 2u);
  EXPECT_EQ(preferred[0], kilometersPerSecondMapping());
  EXPECT_EQ(preferred[1], defaultMapping());
}

// km/s with days matches neither preferred mapping, because both use seconds, so that lookup falls
// back to the default.
TEST(UnitProductTest, LookupsTakeTheFirstMatchingPreferredMapping) {
  EXPECT_EQ(NSUnitLength::unitMappingFactor1Factor2(NSUnitSpeed::kilometersPerSecond(), NSUnitDuration::seconds()),
            kilometersPerSecondMapping());
  EXPECT_EQ(NSUnitLength::unitMappingFactor1Factor2(NSUnitSpeed::metersPerSecond(), NSUnitDuration::seconds()),
            defaultMapping());
  // No preferred mapping has days: the default.
  EXPECT_EQ(NSUnitLength::unitMappingFactor1Factor2(NSUnitSpeed::kilometersPerSecond(), NSUnitDuration::days()),
            defaultMapping());
  // Both preferred mappings match; the first wins.
  EXPECT_EQ(NSUnitLength::unitMappingProductFactor2(NSUnitLength::meters(), NSUnitDuration::seconds()),
            kilometersPerSecondMapping());
  // Only the second preferred mapping has m/s, so this lookup skips the first mapping and returns
  // the default.
  EXPECT_EQ(NSUnitLength::unitMappingProductFactor1(NSUnitLength::meters(), NSUnitSpeed::metersPerSecond()),
            defaultMapping());
  // Units are compared by equality, not identity.
  const auto otherKilometersPerSecond = std::make_shared<const Foundation::NSUnitSpeed>(
      "km/s", std::make_shared<const Foundation::NSUnitConverterLinear>(1000));
  // A separately made unit with the same symbol and the same linear factor of 1000 still finds the
  // km/s mapping.
  EXPECT_EQ(NSUnitLength::unitMappingProductFactor1(NSUnitLength::meters(), otherKilometersPerSecond),
            kilometersPerSecondMapping());
}

// Each lookup checks both arguments, so a null in either position throws rather than falling
// through to the default.
TEST(UnitProductTest, LookupsRefuseANullUnit) {
  const std::shared_ptr<const Foundation::NSUnitSpeed> noSpeed;
  const std::shared_ptr<const Foundation::NSUnitDuration> noDuration;
  const std::shared_ptr<const Foundation::NSUnitLength> noLength;
  EXPECT_THROW((void)NSUnitLength::unitMappingFactor1Factor2(noSpeed, NSUnitDuration::seconds()), std::invalid_argument);
  EXPECT_THROW((void)NSUnitLength::unitMappingFactor1Factor2(NSUnitSpeed::kilometersPerSecond(), noDuration),
               std::invalid_argument);
  EXPECT_THROW((void)NSUnitLength::unitMappingProductFactor2(noLength, NSUnitDuration::seconds()), std::invalid_argument);
  EXPECT_THROW((void)NSUnitLength::unitMappingProductFactor2(NSUnitLength::meters(), noDuration), std::invalid_argument);
  EXPECT_THROW((void)NSUnitLength::unitMappingProductFactor1(noLength, NSUnitSpeed::metersPerSecond()),
               std::invalid_argument);
  EXPECT_THROW((void)NSUnitLength::unitMappingProductFactor1(NSUnitLength::meters(), noSpeed), std::invalid_argument);
}

// An adopter that keeps the empty preferred list.
struct PlainLength
    : UnitProduct<PlainLength, Foundation::NSUnitSpeed, Foundation::NSUnitDuration, Foundation::NSUnitLength> {
  // Gives its own default in km/s, s and km and declares no preferred list, so the base's empty
  // list applies.
  static UnitMapping defaultUnitMapping() {
    return {NSUnitSpeed::kilometersPerSecond(), NSUnitDuration::seconds(), NSUnitLength::kilometers()};
  }
};

TEST(UnitProductTest, WithoutPreferredMappingsEveryLookupGivesTheDefault) {
  const auto expected = PlainLength::defaultUnitMapping();
  EXPECT_TRUE(PlainLength::preferredUnitMappings().empty());
  EXPECT_EQ(PlainLength::unitMappingFactor1Factor2(NSUnitSpeed::kilometersPerSecond(), NSUnitDuration::days()),
            expected);
  EXPECT_EQ(PlainLength::unitMappingProductFactor2(NSUnitLength::meters(), NSUnitDuration::seconds()), expected);
  EXPECT_EQ(PlainLength::unitMappingProductFactor1(NSUnitLength::kilometers(), NSUnitSpeed::metersPerSecond()),
            expected);
  // Its arithmetic works in its own default units.
  const auto length =
      PlainLength::product(Speed(1, NSUnitSpeed::metersPerSecond()), Duration(1, NSUnitDuration::days()));
  // 1 m/s times one day is 86400 m, which in the default product unit of kilometres is 86.4.
  EXPECT_EQ(length.unit(), NSUnitLength::kilometers());
  EXPECT_DOUBLE_EQ(length.value, 86.4);
}

TEST(UnitProductTest, OperatorsWorkInTheDefaultUnits) {
  // 2 m/s times 3 s gives 6 m. Either operand order gives the same product.
  const auto six = Speed(2, NSUnitSpeed::metersPerSecond()) * Duration(3, NSUnitDuration::seconds());
  EXPECT_EQ(six.value, 6);
  EXPECT_EQ(six.unit(), NSUnitLength::meters());
  EXPECT_EQ((Duration(3, NSUnitDuration::seconds()) * Speed(2, NSUnitSpeed::metersPerSecond())).value, 6);

  // 1 km/s becomes 1000 m/s and one minute becomes 60 s, so the result is 60000 m. It stays in
  // metres even though km/s is a preferred unit.
  const auto far = Speed(1, NSUnitSpeed::kilometersPerSecond()) * Duration(1, NSUnitDuration::minutes());
  EXPECT_EQ(far.value, 60000);
  EXPECT_EQ(far.unit(), NSUnitLength::meters());

  // Dividing the product by one factor gives the other: 100 m divided by 20 m/s is 5 s.
  const auto time = Length(100, NSUnitLength::meters()) / Speed(20, NSUnitSpeed::metersPerSecond());
  EXPECT_EQ(time.value, 5);
  EXPECT_EQ(time.unit(), NSUnitDuration::seconds());

  // 1 km becomes 1000 m, and 1000 m divided by 10 s is 100 m/s, in the default speed unit.
  const auto speed = Length(1, NSUnitLength::kilometers()) / Duration(10, NSUnitDuration::seconds());
  EXPECT_EQ(speed.value, 100);
  EXPECT_EQ(speed.unit(), NSUnitSpeed::metersPerSecond());
}

// No check for zero divisors: 1/0 yields infinity and 0/0 yields NaN, as in plain double
// arithmetic.
TEST(UnitProductTest, DivisionByZeroFollowsFloatingPoint) {
  EXPECT_EQ((Length(1, NSUnitLength::meters()) / Duration(0, NSUnitDuration::seconds())).value,
            std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan((Length(0, NSUnitLength::meters()) / Speed(0, NSUnitSpeed::metersPerSecond())).value));
}

}  // namespace
