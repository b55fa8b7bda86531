#pragma once
// DateComponents: a date given field by field, for a calendar to turn into an absolute date.
//
//   Foundation::DateComponents components;
//   components.year = 2021;
//   components.month = 5;   // 1 = January
//   components.day = 3;

#include <cstdint>
#include <optional>

namespace Foundation {

struct DateComponents {
  std::optional<std::int64_t> year;
  std::optional<std::int64_t> month;  // 1 = January
  std::optional<std::int64_t> day;    // of the month
  std::optional<std::int64_t> hour;
  std::optional<std::int64_t> minute;
  std::optional<std::int64_t> second;
  std::optional<std::int64_t> nanosecond;

  friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

}  // namespace Foundation
