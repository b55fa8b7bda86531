#pragma once
// Day counts on the Julian and the Gregorian calendars, both reaching back before their time
// (proleptic), for code that turns calendar fields into dates without a Calendar object. Internal.

#include <cstdint>

namespace Foundation::detail {

constexpr std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) noexcept {
  return value / divisor - ((value % divisor != 0 && (value < 0) != (divisor < 0)) ? 1 : 0);
}

// Days from 1970-01-01 to the first of `month` (0 = January, 0...11) of `year` (0 = 1 BC).
constexpr std::int64_t daysToMonthStart(std::int64_t year, std::int64_t month, bool gregorian) noexcept {
  // Years counted from March, so that the leap day closes the year it belongs to.
  const std::int64_t marchYear = month < 2 ? year - 1 : year;
  const std::int64_t monthFromMarch = month < 2 ? month + 10 : month - 2;
  std::int64_t days = 365 * marchYear + floorDivide(marchYear, 4) + (153 * monthFromMarch + 2) / 5;
  if (gregorian) days += floorDivide(marchYear, 400) - floorDivide(marchYear, 100);
  // Days from 0000-03-01 to 1970-01-01; the Julian 0000-03-01 fell two days before the Gregorian one.
  return days - (gregorian ? 719'468 : 719'470);
}

static_assert(daysToMonthStart(1970, 0, true) == 0);

}  // namespace Foundation::detail
