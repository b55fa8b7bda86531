#pragma once
// DateFormatter: writes dates as text and reads them back, either by a fixed pattern (Unicode date
// pattern syntax, "y-MM-dd'T'HH:mm:ss") or by the locale's date and time styles. Parsing is strict
// unless isLenient is set: the whole text must match and name a real date and time.
//
//   Foundation::DateFormatter formatter;
//   formatter.setDateStyle(Foundation::DateFormatter::Style::medium);
//   formatter.setTimeStyle(Foundation::DateFormatter::Style::shortStyle);
//   formatter.string(Foundation::Date(750614760));  // "Oct 14, 2024 at 4:06 PM" in en_US, UTC
//
// A formatter serves one thread at a time; make one per thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Time/Date.hpp"
#include "Platform/Foundation/Time/Locale.hpp"
#include "Platform/Foundation/Time/TimeZone.hpp"

namespace Foundation {

class DateFormatter {
 public:
  enum class Style { none, shortStyle, medium, long_, full };

  // Current locale and time zone, no styles, no pattern, strict parsing.
  DateFormatter();
  ~DateFormatter();
  DateFormatter(const DateFormatter&) = delete;
  DateFormatter& operator=(const DateFormatter&) = delete;

  // A pattern, once set, takes the place of the styles.
  void setDateFormat(std::string pattern);
  [[nodiscard]] const std::string& dateFormat() const noexcept { return settings_.dateFormat; }
  void setDateStyle(Style style);
  [[nodiscard]] Style dateStyle() const noexcept { return settings_.dateStyle; }
  void setTimeStyle(Style style);
  [[nodiscard]] Style timeStyle() const noexcept { return settings_.timeStyle; }
  void setTimeZone(TimeZone timeZone);
  [[nodiscard]] const TimeZone& timeZone() const noexcept { return settings_.timeZone; }
  void setLocale(Locale locale);
  [[nodiscard]] const Locale& locale() const noexcept { return settings_.locale; }
  void setLenient(bool lenient);
  [[nodiscard]] bool isLenient() const noexcept { return settings_.lenient; }

  [[nodiscard]] std::string string(Date date) const;
  [[nodiscard]] std::optional<Date> date(std::string_view text) const;

 private:
  struct Settings {
    std::string dateFormat;
    Style dateStyle = Style::none;
    Style timeStyle = Style::none;
    TimeZone timeZone = TimeZone::current();
    Locale locale = Locale::current();
    bool lenient = false;
  };
  struct Impl;

  void invalidate() noexcept;
  Impl& impl() const;

  Settings settings_;
  mutable std::unique_ptr<Impl> impl_;  // the ICU formatter, rebuilt from settings_ after a change
};

using NSDateFormatter = DateFormatter;

}  // namespace Foundation
