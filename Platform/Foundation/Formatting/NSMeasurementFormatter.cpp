/*
 * Implements the measurement formatter on top of an owned NSNumberFormatter. Each string request
 * goes to stringWithUnit. That method first asks the number formatter to write the value with
 * ICU's unit forms in this formatter's locale. If there is no unit identifier, or ICU gives no
 * text, it writes the number followed by the unit's symbol. Archiving stores the unit style, unit
 * options and any locale that was set. Decoding checks those values and fills everything else,
 * including the number formatter, from the default constructor.
 */
#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"

#include <string_view>
#include <utility>

namespace Foundation {
namespace {

// Keys of the keyed archive. The decoder reads them back under exactly these names.
constexpr std::string_view unitStyleKey = "NS.unitStyle";
constexpr std::string_view unitOptionsKey = "NS.unitOptions";
constexpr std::string_view localeKey = "NS.locale";

// A new formatter set to the decimal style. The default constructor uses it, and so does
// setNumberFormatter when handed null, so numberFormatter_ is never null.
std::unique_ptr<NSNumberFormatter> decimalNumberFormatter() {
  auto formatter = std::make_unique<NSNumberFormatter>();
  formatter->setNumberStyle(NSNumberFormatter::Style::decimal);
  return formatter;
}

// The platform's short style is ICU's narrow width, its medium style ICU's short width.
detail::UnitWidth unitWidth(NSMeasurementFormatter::UnitStyle style) {
  // Any value outside the three enumerators falls through the switch to the short width.
  switch (style) {
    case NSMeasurementFormatter::UnitStyle::shortStyle: return detail::UnitWidth::narrow;
    case NSMeasurementFormatter::UnitStyle::medium: return detail::UnitWidth::shortWidth;
    case NSMeasurementFormatter::UnitStyle::long_: return detail::UnitWidth::fullName;
  }
  return detail::UnitWidth::shortWidth;
}

NSMeasurementFormatter::UnitStyle decodedUnitStyle(std::int64_t raw) {
  // Only raw values 1 to 3, the enum's own values, are accepted; 0 or 4, for example, are reported
  // through NSCoder::failWithError.
  if (raw < 1 || raw > 3) {
    NSCoder::failWithError("unknown unit style " + std::to_string(raw));
  }
  return static_cast<NSMeasurementFormatter::UnitStyle>(raw);
}

NSMeasurementFormatter::UnitOptions decodedUnitOptions(std::int64_t raw) {
  // Only 0 (none) and 1 (providedUnit) are accepted.
  if (raw != 0 && raw != 1) {
    NSCoder::failWithError("unknown unit options " + std::to_string(raw));
  }
  return static_cast<NSMeasurementFormatter::UnitOptions>(raw);
}

}  // namespace

NSMeasurementFormatter::NSMeasurementFormatter() : numberFormatter_(decimalNumberFormatter()) {}

// Delegating to the default constructor first gives a decimal number formatter and the defaults.
// An archive without a unit style key keeps medium, and one without a locale key keeps the current
// locale.
NSMeasurementFormatter::NSMeasurementFormatter(NSCoder& coder) : NSMeasurementFormatter() {
  if (coder.containsValueForKey(unitStyleKey)) {
    unitStyle_ = decodedUnitStyle(coder.decodeInt64ForKey(unitStyleKey));
  }
  unitOptions_ = decodedUnitOptions(coder.decodeInt64ForKey(unitOptionsKey));
  if (auto identifier = coder.decodeStringForKey(localeKey)) {
    locale_ = Locale(*identifier);
  }
}

NSMeasurementFormatter::~NSMeasurementFormatter() = default;

void NSMeasurementFormatter::setNumberFormatter(std::unique_ptr<NSNumberFormatter> formatter) {
  // Ownership moves in. A null argument gets a fresh decimal formatter instead, which keeps
  // numberFormatter_ from ever being null.
  numberFormatter_ = formatter ? std::move(formatter) : decimalNumberFormatter();
}

std::string NSMeasurementFormatter::stringWithUnit(double value, const NSUnit& unit) const {
  // Only units carrying an ICU identifier try the locale's unit forms. Units with an empty
  // identifier go straight to the symbol path.
  if (!unit.measureUnitIdentifier().empty()) {
    auto known = numberFormatter_->stringWithMeasureUnit(value, unit.measureUnitIdentifier(), unitWidth(unitStyle_),
                                                         locale());
    if (known) {
      return std::move(*known);
    }
  }
  // Fallback path: the number formatter's plain text, one blank, then the symbol. For example, 5
  // in a unit with symbol "kg/m³" gives "5 kg/m³".
  const auto number = numberFormatter_->string(NSNumber(value));
  if (!number) {
    // If the number itself cannot be written, the result is an empty string, not nullopt.
    return {};
  }
  return *number + " " + unit.symbol();
}

std::optional<std::string> NSMeasurementFormatter::string(const Any& value) const {
  // The pointer form of any_cast yields null on a type mismatch. A held shared_ptr that is itself
  // null also gives nullopt.
  const auto* measurement = std::any_cast<std::shared_ptr<const NSMeasurement>>(&value);
  if (measurement == nullptr || !*measurement) {
    return std::nullopt;
  }
  return string(**measurement);
}

const NSCodingClass& NSMeasurementFormatter::codingClass() {
  // The decoded formatter; initWithCoder: is protected, as only the archive and subclasses make one so.
  struct Decoded final : NSMeasurementFormatter {
    explicit Decoded(NSCoder& coder) : NSMeasurementFormatter(coder) {}
  };
  // A function-local static, built once on first call. It pairs the archive class name and its
  // class chain with a factory that decodes through Decoded.
  static const NSCodingClass measurementFormatter{
      "NSMeasurementFormatter",
      {"NSMeasurementFormatter", "NSFormatter", "NSObject"},
      [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> { return std::make_shared<const Decoded>(coder); }};
  return measurementFormatter;
}

void NSMeasurementFormatter::encodeWithCoder(NSCoder& coder) const {
  // Enums are stored as their raw values, which decodedUnitStyle and decodedUnitOptions check on
  // the way back.
  coder.encodeInt64(static_cast<std::int64_t>(unitStyle_), unitStyleKey);
  coder.encodeInt64(static_cast<std::int64_t>(unitOptions_), unitOptionsKey);
  // The locale is written only when one was set. A formatter that follows the current locale
  // decodes to one that still follows it.
  if (locale_) {
    coder.encodeString(locale_->identifier(), localeKey);
  }
}

namespace {
// Runs during static initialisation, registering codingClass() before any archive is decoded.
const NSCodingClassRegistration registration(NSMeasurementFormatter::codingClass());
}  // namespace

}  // namespace Foundation
