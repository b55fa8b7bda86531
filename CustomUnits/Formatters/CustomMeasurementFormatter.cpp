#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"

#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"

namespace CustomUnits {

// Frame settings with 1 significant digit.
CustomMeasurementFormatter::CustomMeasurementFormatter() { detail::makeFrameSettings(*this, 1); }

CustomMeasurementFormatter::CustomMeasurementFormatter(int maximumSignificantDigits, UnitStyle unitStyle,
                                                       UnitOptions unitOptions)
    : CustomMeasurementFormatter() {
  // Must run after the delegated constructor, so the caller's digits replace the 1 it set.
  setPresentation(maximumSignificantDigits, unitStyle, unitOptions);
}

void CustomMeasurementFormatter::setPresentation(int maximumSignificantDigits, UnitStyle unitStyle,
                                                 UnitOptions unitOptions) {
  numberFormatter().setMaximumSignificantDigits(maximumSignificantDigits);
  setUnitStyle(unitStyle);
  setUnitOptions(unitOptions);
}

std::unique_ptr<CustomMeasurementFormatter> CustomMeasurementFormatter::fromCoder(Foundation::NSCoder& coder) {
  // The coder constructor is protected, so make_unique needs a local subclass with a public one.
  struct Decoded final : CustomMeasurementFormatter {
    explicit Decoded(Foundation::NSCoder& from) : CustomMeasurementFormatter(from) {}
  };
  try {
    return std::make_unique<Decoded>(coder);
  } catch (const Foundation::NSCoderError&) {
    // The platform's refusal to decode becomes nullptr.
    return nullptr;
  }
}

std::optional<double> CustomMeasurementFormatter::value(std::string_view text) const {
  // With no blank, find gives npos and the whole text is kept; "5 kg/m³" keeps "5".
  const std::string_view first = text.substr(0, text.find(' '));
  const auto number = numberFormatter().number(first);
  if (!number) {
    return std::nullopt;
  }
  return number->doubleValue();
}

}  // namespace CustomUnits
