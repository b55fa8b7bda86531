#pragma once
// NSNumberFormatter: writes numbers as text in a locale's conventions and reads them back, with the
// platform's settings (style, integer, fraction and significant digits, grouping, rounding). A new
// formatter has no style: no grouping, no fraction digits, rounding half to even, the current locale.
//
//   Foundation::NSNumberFormatter formatter;
//   formatter.setUsesSignificantDigits(true);
//   formatter.setMaximumSignificantDigits(2);
//   formatter.string(Foundation::NSNumber(1.2345));   // "1.2"
//   formatter.number("12");                           // NSNumber(12)
//
// Significant digits, once in use (usesSignificantDigits, or a minimum or maximum set), take the place of
// the fraction-digit limits, which keep their values but do not shape the text. The min/max setters keep
// each pair ordered as the platform does: the value just set wins and the other follows it.
//
// A formatter serves one thread at a time; make one per thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Formatting/NSFormatter.hpp"
#include "Platform/Foundation/Formatting/NSNumber.hpp"
#include "Platform/Foundation/Time/Locale.hpp"

namespace Foundation {

class NSMeasurementFormatter;

namespace detail {
// How wide the measurement formatter writes a unit that its locale data knows.
enum class UnitWidth { narrow, shortWidth, fullName };
}  // namespace detail

class NSNumberFormatter : public NSFormatter {
 public:
  enum class Style { none = 0, decimal = 1 };
  // The platform's rounding modes, with its raw values.
  enum class RoundingMode { ceiling = 0, floor = 1, down = 2, up = 3, halfEven = 4, halfDown = 5, halfUp = 6 };

  NSNumberFormatter();
  ~NSNumberFormatter() override;

  // Setting a style gives every digit, grouping and rounding setting that style's default.
  void setNumberStyle(Style style);
  [[nodiscard]] Style numberStyle() const noexcept { return settings_.numberStyle; }

  // The locale set, or the current locale when none is (nullopt resets it).
  void setLocale(std::optional<Locale> locale);
  [[nodiscard]] Locale locale() const;

  void setUsesGroupingSeparator(bool uses);
  [[nodiscard]] bool usesGroupingSeparator() const noexcept { return settings_.usesGroupingSeparator; }

  void setMinimumIntegerDigits(int digits);
  [[nodiscard]] int minimumIntegerDigits() const noexcept { return settings_.minimumIntegerDigits; }
  void setMaximumIntegerDigits(int digits);
  [[nodiscard]] int maximumIntegerDigits() const noexcept { return settings_.maximumIntegerDigits; }

  void setMinimumFractionDigits(int digits);
  [[nodiscard]] int minimumFractionDigits() const noexcept { return settings_.minimumFractionDigits; }
  void setMaximumFractionDigits(int digits);
  [[nodiscard]] int maximumFractionDigits() const noexcept { return settings_.maximumFractionDigits; }

  // Turning significant digits on gives 1 to 6 of them unless a limit is already set; turning them off
  // clears both limits, which then read -1.
  void setUsesSignificantDigits(bool uses);
  [[nodiscard]] bool usesSignificantDigits() const noexcept {
    return settings_.minimumSignificantDigits != -1 || settings_.maximumSignificantDigits != -1;
  }
  void setMinimumSignificantDigits(int digits);
  [[nodiscard]] int minimumSignificantDigits() const noexcept { return settings_.minimumSignificantDigits; }
  void setMaximumSignificantDigits(int digits);
  [[nodiscard]] int maximumSignificantDigits() const noexcept { return settings_.maximumSignificantDigits; }

  void setRoundingMode(RoundingMode mode);
  [[nodiscard]] RoundingMode roundingMode() const noexcept { return settings_.roundingMode; }

  // string(from:): the text of a number; nullopt only where the number cannot be written.
  [[nodiscard]] std::optional<std::string> string(const NSNumber& number) const;
  // string(for:): the text of a number object (NSNumber) or a plain double, float or integer; nullopt
  // for any other value and for none.
  [[nodiscard]] std::optional<std::string> string(const Any& value) const override;

  // number(from:): the number the whole text spells in this formatter's locale, an integer where the
  // text is one; nullopt when any part of the text is not part of the number (a blank included).
  [[nodiscard]] std::optional<NSNumber> number(std::string_view text) const;

 private:
  friend class NSMeasurementFormatter;

  struct Settings {
    Style numberStyle = Style::none;
    std::optional<Locale> locale;
    bool usesGroupingSeparator = false;
    int minimumIntegerDigits = 1;
    int maximumIntegerDigits = 42;
    int minimumFractionDigits = 0;
    int maximumFractionDigits = 0;
    int minimumSignificantDigits = -1;
    int maximumSignificantDigits = -1;
    RoundingMode roundingMode = RoundingMode::halfEven;
  };
  struct Impl;

  // How the measurement formatter asks for a number in a unit that ICU knows by `measureUnitIdentifier`
  // ("kilogram"), the unit's words taken from `unitLocale`; nullopt when ICU does not know the unit.
  [[nodiscard]] std::optional<std::string> stringWithMeasureUnit(double value, std::string_view measureUnitIdentifier,
                                                                 detail::UnitWidth width,
                                                                 const Locale& unitLocale) const;

  void invalidate() noexcept;
  Impl& impl() const;

  Settings settings_;
  mutable std::unique_ptr<Impl> impl_;  // the ICU formatters, rebuilt from settings_ after a change
};

using NumberFormatter = NSNumberFormatter;

}  // namespace Foundation
