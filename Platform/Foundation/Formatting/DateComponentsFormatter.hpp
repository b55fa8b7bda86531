#pragma once
// DateComponentsFormatter: writes a time interval as calendar units, e.g. "1d 1h 1m" for 90061 seconds
// with days, hours and minutes allowed in the abbreviated style. Units whose value is zero are left out;
// when all are zero, the smallest allowed unit is written with 0. A remainder below the smallest allowed
// unit is dropped, not rounded. The units are counted from the reference date in the current calendar,
// locale and time zone.
//
//   Foundation::DateComponentsFormatter formatter;
//   formatter.setAllowedUnits(CalendarUnit::day | CalendarUnit::hour | CalendarUnit::minute);
//   formatter.setUnitsStyle(Foundation::DateComponentsFormatter::UnitsStyle::abbreviated);
//   formatter.string(90061);  // "1d 1h 1m" in en_US

#include <optional>
#include <string>

#include "Platform/Foundation/Time/CalendarUnit.hpp"
#include "Platform/Foundation/Time/Date.hpp"

namespace Foundation {

class DateComponentsFormatter {
 public:
  // Abbreviated writes the locale's narrow unit forms ("1h"), full its wide ones ("1 hour").
  enum class UnitsStyle { abbreviated, full };

  DateComponentsFormatter() = default;
  DateComponentsFormatter(const DateComponentsFormatter&) = delete;
  DateComponentsFormatter& operator=(const DateComponentsFormatter&) = delete;

  void setAllowedUnits(CalendarUnit units) noexcept { allowedUnits_ = units; }
  [[nodiscard]] CalendarUnit allowedUnits() const noexcept { return allowedUnits_; }
  void setUnitsStyle(UnitsStyle style) noexcept { unitsStyle_ = style; }
  [[nodiscard]] UnitsStyle unitsStyle() const noexcept { return unitsStyle_; }

  // None when no unit is allowed or the interval is not a finite number.
  [[nodiscard]] std::optional<std::string> string(TimeInterval interval) const;

 private:
  CalendarUnit allowedUnits_;
  UnitsStyle unitsStyle_ = UnitsStyle::abbreviated;
};

using NSDateComponentsFormatter = DateComponentsFormatter;

}  // namespace Foundation
