/*
 * Implements the shared creation settings and the power-of-ten text used by the per-quantity
 * formatters.
 */
#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"

#include <utility>

#include "Platform/Foundation/Formatting/NSNumberFormatter.hpp"
#include "Platform/Foundation/Time/Locale.hpp"
#include "Support/PowerFormatter.hpp"

namespace CustomUnits::detail {

void makeFrameSettings(Foundation::NSMeasurementFormatter& formatter, int maximumSignificantDigits) {
  formatter.setUnitStyle(Foundation::NSMeasurementFormatter::UnitStyle::shortStyle);
  formatter.setUnitOptions(Foundation::NSMeasurementFormatter::UnitOptions::providedUnit);
  formatter.setLocale(Foundation::Locale("EN_CA"));
  auto numbers = std::make_unique<Foundation::NSNumberFormatter>();
  numbers->setUsesSignificantDigits(true);
  numbers->setMaximumSignificantDigits(maximumSignificantDigits);
  // Reads the locale back after setLocale, so the number formatter uses whatever locale the
  // measurement formatter reports.
  numbers->setLocale(formatter.locale());
  // The measurement formatter takes ownership of the new number formatter.
  formatter.setNumberFormatter(std::move(numbers));
}

std::string powerFormatterString(double value, const std::string& symbol) {
  // Each call creates a new PowerFormatter, so no state carries over between calls.
  const Support::PowerFormatter powers;
  return powers.string(Foundation::Any(value)).value_or("?") + symbol;
}

}  // namespace CustomUnits::detail
