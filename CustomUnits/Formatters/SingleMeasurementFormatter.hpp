#pragma once
// SingleMeasurementFormatter: the creation every per-quantity formatter shares, between the formatter
// (Derived) and its platform base (Foundation::NSMeasurementFormatter or CustomMeasurementFormatter).
// It runs the base's creation, then sets this library's presentation with `defaultDigits` significant
// digits; the initialisers that take a count of digits start from that creation.
//
//   class SpeedMeasurementFormatter
//       : public detail::SingleMeasurementFormatter<SpeedMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
//    public:
//     using SingleMeasurementFormatter::SingleMeasurementFormatter;   // init(), init(maximumSignificantDigits:)
//   };

#include <concepts>
#include <memory>

#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"
#include "Platform/Foundation/Archiving/NSCoder.hpp"
#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"

namespace CustomUnits::detail {

template <class Derived, class Base, int defaultDigits>
class SingleMeasurementFormatter : public Base {
  static_assert(std::derived_from<Base, Foundation::NSMeasurementFormatter>, "a measurement formatter's base");

 public:
  using UnitStyle = Foundation::NSMeasurementFormatter::UnitStyle;
  using UnitOptions = Foundation::NSMeasurementFormatter::UnitOptions;

  SingleMeasurementFormatter() { makeFrameSettings(*this, defaultDigits); }

  // init(maximumSignificantDigits:): init(), then the number formatter's maximum of significant digits.
  explicit SingleMeasurementFormatter(int maximumSignificantDigits) : SingleMeasurementFormatter() {
    this->numberFormatter().setMaximumSignificantDigits(maximumSignificantDigits);
  }

  // init(maximumSignificantDigits:unitStyle:unitOptions:) of the formatters made on CustomMeasurementFormatter.
  SingleMeasurementFormatter(int maximumSignificantDigits, UnitStyle unitStyle, UnitOptions unitOptions) requires
      std::derived_from<Base, CustomMeasurementFormatter> : SingleMeasurementFormatter() {
    this->setPresentation(maximumSignificantDigits, unitStyle, unitOptions);
  }

  // init?(coder:): these formatters are not made from archives; there is never a formatter.
  [[nodiscard]] static std::unique_ptr<Derived> fromCoder(Foundation::NSCoder&) { return nullptr; }
};

}  // namespace CustomUnits::detail
