#pragma once
// What the range formatter tests share: a current locale of their own (the machine's is not theirs to
// depend on) and a table of (value, uncertainty, unit) -> text cases.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Helpers/ScopedEnvironment.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace RangeFormatterTesting {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

// Every test runs with the current locale set to en_US (a point as decimal separator) unless it sets
// another one itself.
class InCurrentLocale : public testing::Test {
 private:
  TestHelpers::ScopedEnvironment locale_{"LC_ALL", "en_US.UTF-8"};
};

template <class UnitType>
struct RangeCase {
  double value;
  double uncertainty;
  std::shared_ptr<const UnitType> unit;
  std::string expected;
};

// Each case on a formatter of its own made with `fractionDigits`, so that no case sees another's state.
template <class Formatter, class UnitType>
void expectRanges(std::int64_t fractionDigits, const std::vector<RangeCase<UnitType>>& cases) {
  for (const auto& [value, uncertainty, unit, expected] : cases) {
    SCOPED_TRACE(std::to_string(value) + " ± " + std::to_string(uncertainty) + " " + unit->symbol());
    Formatter formatter(fractionDigits);
    EXPECT_EQ(formatter.string({Foundation::Measurement<UnitType>(value, unit),
                                Foundation::Measurement<UnitType>(uncertainty, unit)}),
              expected);
  }
}

}  // namespace RangeFormatterTesting
