#pragma once
// Tables of (value, unit, expected text) for the per-quantity measurement formatter tests, looped under
// SCOPED_TRACE, and the creation settings every such formatter must have.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"
#include "Platform/Foundation/Time/Locale.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace fixtures {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

template <class UnitType>
struct Case {
  double value;
  const std::shared_ptr<const UnitType>& unit;
  std::string text;
};

// Writes every case with the same formatter, in order (so changes a band makes carry over).
template <class Formatter, class UnitType>
void expectTexts(Formatter& formatter, const std::vector<Case<UnitType>>& cases) {
  for (const auto& [value, unit, text] : cases) {
    SCOPED_TRACE(std::to_string(value) + " " + unit->symbol());
    EXPECT_EQ(formatter.string(Foundation::Measurement<UnitType>(value, unit)), text);
  }
}

// The presentation set when a formatter is made, with `digits` significant digits.
inline void expectFrameSettings(const Foundation::NSMeasurementFormatter& formatter, int digits) {
  EXPECT_EQ(formatter.unitStyle(), Foundation::NSMeasurementFormatter::UnitStyle::shortStyle);
  EXPECT_EQ(formatter.unitOptions(), Foundation::NSMeasurementFormatter::UnitOptions::providedUnit);
  EXPECT_EQ(formatter.locale().identifier(), "en_CA");
  const auto& numbers = formatter.numberFormatter();
  EXPECT_TRUE(numbers.usesSignificantDigits());
  EXPECT_EQ(numbers.maximumSignificantDigits(), digits);
  EXPECT_EQ(numbers.locale(), formatter.locale());
  EXPECT_EQ(numbers.numberStyle(), Foundation::NSNumberFormatter::Style::none);
}

}  // namespace fixtures
