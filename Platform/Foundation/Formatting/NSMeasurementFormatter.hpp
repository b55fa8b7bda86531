#pragma once
// NSMeasurementFormatter: writes a measurement as its number, written by the formatter's own number
// formatter, and its unit. Units the platform predefines are written with the locale's unit forms (ICU's
// narrow, short or full-name form for the short, medium and long unit styles: "5.5kg", "5.5 kg",
// "5.5 kilograms"); any other unit, a dimension of one's own or a unit made from a symbol, as the number,
// one blank and the unit's symbol, whatever the style ("5 kg/m³").
//
//   Foundation::NSMeasurementFormatter formatter;
//   formatter.setUnitStyle(Foundation::NSMeasurementFormatter::UnitStyle::shortStyle);
//   formatter.setUnitOptions(Foundation::NSMeasurementFormatter::UnitOptions::providedUnit);
//   formatter.setLocale(Foundation::Locale("en_CA"));
//   formatter.string(Foundation::Measurement<Foundation::NSUnitMass>(5, Foundation::NSUnitMass::kilograms()));  // "5kg"
//
// The measurement is always written in the unit it comes in: the formatter never picks a unit of the
// locale's own. A formatter serves one thread at a time; make one per thread.

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Archiving/NSCoder.hpp"
#include "Platform/Foundation/Archiving/NSSecureCoding.hpp"
#include "Platform/Foundation/Formatting/NSFormatter.hpp"
#include "Platform/Foundation/Formatting/NSNumberFormatter.hpp"
#include "Platform/Foundation/Time/Locale.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSMeasurement.hpp"
#include "Platform/Foundation/Units/NSUnit.hpp"

namespace Foundation {

class NSMeasurementFormatter : public NSFormatter, public NSSecureCoding {
 public:
  // The platform's unit styles, with their raw values.
  enum class UnitStyle { shortStyle = 1, medium = 2, long_ = 3 };
  // The platform's unit options; providedUnit is the only one this formatter knows, and the only way it
  // writes: in the unit provided.
  enum class UnitOptions : unsigned { none = 0, providedUnit = 1 };

  // The medium style, no unit options, the current locale, a number formatter of the decimal style.
  NSMeasurementFormatter();
  ~NSMeasurementFormatter() override;

  void setUnitStyle(UnitStyle style) noexcept { unitStyle_ = style; }
  [[nodiscard]] UnitStyle unitStyle() const noexcept { return unitStyle_; }
  void setUnitOptions(UnitOptions options) noexcept { unitOptions_ = options; }
  [[nodiscard]] UnitOptions unitOptions() const noexcept { return unitOptions_; }

  // The locale of the unit forms: the one set, or the current locale (nullopt resets it). The numbers
  // follow the number formatter's own locale.
  void setLocale(std::optional<Locale> locale) { locale_ = std::move(locale); }
  [[nodiscard]] Locale locale() const { return locale_.value_or(Locale::current()); }

  // The number formatter that writes the numbers, owned by this formatter; changes made through it last.
  [[nodiscard]] NSNumberFormatter& numberFormatter() noexcept { return *numberFormatter_; }
  [[nodiscard]] const NSNumberFormatter& numberFormatter() const noexcept { return *numberFormatter_; }
  // Takes the formatter over; a null one puts a new decimal-style formatter in its place.
  void setNumberFormatter(std::unique_ptr<NSNumberFormatter> formatter);

  // string(from:) of a measurement of any unit type.
  template <class UnitType>
  [[nodiscard]] std::string string(const Measurement<UnitType>& measurement) const {
    return stringWithUnit(measurement.value, *measurement.unit());
  }
  [[nodiscard]] std::string string(const NSMeasurement& measurement) const {
    return stringWithUnit(measurement.doubleValue(), *measurement.unit());
  }
  // string(for:): the text of a measurement object (std::shared_ptr<const NSMeasurement>); nullopt for
  // any other value.
  [[nodiscard]] std::optional<std::string> string(const Any& value) const override;

  // Archiving: the unit style, the unit options and the locale set (the number formatter is not kept).
  [[nodiscard]] static const NSCodingClass& codingClass();
  [[nodiscard]] const NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(NSCoder& coder) const override;

 protected:
  // initWithCoder:: the settings above from the coder's record, the rest as a new formatter has them.
  // Throws NSCoderError for a unit style or unit options the platform does not have.
  explicit NSMeasurementFormatter(NSCoder& coder);

 private:
  [[nodiscard]] std::string stringWithUnit(double value, const NSUnit& unit) const;

  UnitStyle unitStyle_ = UnitStyle::medium;
  UnitOptions unitOptions_ = UnitOptions::none;
  std::optional<Locale> locale_;
  std::unique_ptr<NSNumberFormatter> numberFormatter_;
};

using MeasurementFormatter = NSMeasurementFormatter;

}  // namespace Foundation
