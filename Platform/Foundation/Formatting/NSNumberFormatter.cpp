/*
 * Implements the number formatter over ICU. Setters only record values in settings_ and drop the
 * cached ICU state. The next string, number or unit request rebuilds an icu::DecimalFormat from
 * those settings through impl(). string picks ICU's integer or double path from the kind of value
 * the NSNumber holds, and number parses strictly and requires the whole text to be consumed. For
 * the measurement formatter, a second DecimalFormat is kept in the unit locale and lent this
 * formatter's decimal symbols. That lets the unit words and the digits come from different
 * locales.
 */
#include "Platform/Foundation/Formatting/NSNumberFormatter.hpp"

#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/parsepos.h>

#include <cstdint>
#include <utility>

#include "Platform/Foundation/Text/ICUText.hpp"

namespace Foundation {
namespace {

using detail::fromICU;
using detail::toICU;

// What ICU's decimal pattern of a locale sets up for the platform's decimal style ("#,##0.###").
constexpr int decimalStyleMaximumIntegerDigits = 2000000000;
// Matches the three optional fraction digits of "#,##0.###". setNumberStyle installs this for the
// decimal style.
constexpr int decimalStyleMaximumFractionDigits = 3;

// ICU is handed the locale's identifier string as is.
icu::Locale icuLocale(const Locale& locale) { return icu::Locale(locale.identifier().c_str()); }

UNumberUnitWidth icuWidth(detail::UnitWidth width) {
  switch (width) {
    case detail::UnitWidth::narrow: return UNUM_UNIT_WIDTH_NARROW;
    case detail::UnitWidth::shortWidth: return UNUM_UNIT_WIDTH_SHORT;
    case detail::UnitWidth::fullName: return UNUM_UNIT_WIDTH_FULL_NAME;
  }
  // Fallback for values outside the enum.
  return UNUM_UNIT_WIDTH_SHORT;
}

}  // namespace

struct NSNumberFormatter::Impl {
  // Null when ICU could not build the formatter. Every public operation then returns nullopt until
  // a setter invalidates the state.
  std::unique_ptr<icu::DecimalFormat> format;
  // The same settings in the locale whose unit words the measurement formatter asked for last.
  std::unique_ptr<icu::DecimalFormat> unitFormat;
  std::string unitLocaleIdentifier;
};

namespace {

// The platform opens a decimal formatter and passes each property straight on to it; the style none
// starts from the pattern "#". Settings are applied maximum before minimum: ours are already ordered, so
// neither call moves the other limit.
template <class Settings>
std::unique_ptr<icu::DecimalFormat> makeDecimalFormat(const Settings& settings, bool plainPattern,
                                                      const icu::Locale& locale) {
  // A single status is carried through createInstance and applyPattern and checked once at the
  // end. A failed pattern therefore yields nullptr rather than a half-set formatter.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> created(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
  // createInstance may return a NumberFormat that is not a DecimalFormat. That case is refused,
  // since the setters below need DecimalFormat.
  if (U_FAILURE(status) || dynamic_cast<icu::DecimalFormat*>(created.get()) == nullptr) {
    return nullptr;
  }
  // Ownership moves from the NumberFormat pointer to the DecimalFormat one after the type was
  // checked above.
  std::unique_ptr<icu::DecimalFormat> format(static_cast<icu::DecimalFormat*>(created.release()));
  if (plainPattern) {
    format->applyPattern(u"#", status);
  }
  // Strict parsing. number() relies on it, together with its full-length check, to refuse partial
  // matches.
  format->setLenient(false);
  format->setGroupingUsed(settings.usesGroupingSeparator);
  format->setMaximumIntegerDigits(settings.maximumIntegerDigits);
  format->setMinimumIntegerDigits(settings.minimumIntegerDigits);
  format->setMaximumFractionDigits(settings.maximumFractionDigits);
  format->setMinimumFractionDigits(settings.minimumFractionDigits);
  // A limit of -1 is unset and is not passed on. With both unset, ICU keeps shaping the text by
  // integer and fraction digits.
  if (settings.maximumSignificantDigits != -1) {
    format->setMaximumSignificantDigits(settings.maximumSignificantDigits);
  }
  if (settings.minimumSignificantDigits != -1) {
    format->setMinimumSignificantDigits(settings.minimumSignificantDigits);
  }
  // This cast relies on the raw values 0 to 6 following ICU's ERoundingMode order (ceiling, floor,
  // down, up, half even, half down, half up).
  format->setRoundingMode(static_cast<icu::DecimalFormat::ERoundingMode>(settings.roundingMode));
  if (U_FAILURE(status)) {
    return nullptr;
  }
  return format;
}

// The platform keeps a minimum and maximum ordered by letting the limit set last win; a negative limit is
// one that is not set, and moves nothing.
void setLowerLimit(int& lower, int& upper, int value) {
  // Example: min 0, max 3, then a minimum of 5 is set; the maximum rises to 5 as well. With the
  // maximum at -1 (unset), only the minimum changes.
  if (upper >= 0 && upper < value) {
    upper = value;
  }
  lower = value;
}

void setUpperLimit(int& lower, int& upper, int value) {
  // Example: min 4, max 6, then a maximum of 2 is set; both become 2.
  if (lower >= 0 && lower > value) {
    lower = value;
  }
  upper = value;
}

}  // namespace

NSNumberFormatter::NSNumberFormatter() = default;
NSNumberFormatter::~NSNumberFormatter() = default;

void NSNumberFormatter::invalidate() noexcept { impl_.reset(); }

NSNumberFormatter::Impl& NSNumberFormatter::impl() const {
  // Built at most once per invalidate. A null format is cached too, so a failed build is not
  // retried until a setter runs.
  if (!impl_) {
    auto built = std::make_unique<Impl>();
    built->format = makeDecimalFormat(settings_, settings_.numberStyle == Style::none, icuLocale(locale()));
    impl_ = std::move(built);
  }
  return *impl_;
}

void NSNumberFormatter::setNumberStyle(Style style) {
  // A fresh Settings resets every digit, grouping and rounding field. Only the locale is carried
  // over. For decimal: grouping on, integer digits 1 to 2000000000, fraction digits 0 to 3, no
  // significant digits, half-even rounding.
  Settings defaults;
  defaults.numberStyle = style;
  defaults.locale = std::move(settings_.locale);
  if (style == Style::decimal) {
    defaults.usesGroupingSeparator = true;
    defaults.maximumIntegerDigits = decimalStyleMaximumIntegerDigits;
    defaults.maximumFractionDigits = decimalStyleMaximumFractionDigits;
  }
  settings_ = std::move(defaults);
  invalidate();
}

void NSNumberFormatter::setLocale(std::optional<Locale> locale) {
  settings_.locale = std::move(locale);
  invalidate();
}

Locale NSNumberFormatter::locale() const { return settings_.locale.value_or(Locale::current()); }

void NSNumberFormatter::setUsesGroupingSeparator(bool uses) {
  settings_.usesGroupingSeparator = uses;
  invalidate();
}

void NSNumberFormatter::setMinimumIntegerDigits(int digits) {
  setLowerLimit(settings_.minimumIntegerDigits, settings_.maximumIntegerDigits, digits);
  invalidate();
}

void NSNumberFormatter::setMaximumIntegerDigits(int digits) {
  setUpperLimit(settings_.minimumIntegerDigits, settings_.maximumIntegerDigits, digits);
  invalidate();
}

void NSNumberFormatter::setMinimumFractionDigits(int digits) {
  setLowerLimit(settings_.minimumFractionDigits, settings_.maximumFractionDigits, digits);
  invalidate();
}

void NSNumberFormatter::setMaximumFractionDigits(int digits) {
  setUpperLimit(settings_.minimumFractionDigits, settings_.maximumFractionDigits, digits);
  invalidate();
}

void NSNumberFormatter::setUsesSignificantDigits(bool uses) {
  // No-op when unchanged, so a limit already set survives turning significant digits on.
  if (uses == usesSignificantDigits()) {
    return;
  }
  // Both fields are written together, so usesSignificantDigits reads false again only after both
  // return to -1.
  settings_.minimumSignificantDigits = uses ? 1 : -1;
  settings_.maximumSignificantDigits = uses ? 6 : -1;
  invalidate();
}

void NSNumberFormatter::setMinimumSignificantDigits(int digits) {
  setLowerLimit(settings_.minimumSignificantDigits, settings_.maximumSignificantDigits, digits);
  invalidate();
}

void NSNumberFormatter::setMaximumSignificantDigits(int digits) {
  setUpperLimit(settings_.minimumSignificantDigits, settings_.maximumSignificantDigits, digits);
  invalidate();
}

void NSNumberFormatter::setRoundingMode(RoundingMode mode) {
  settings_.roundingMode = mode;
  invalidate();
}

std::optional<std::string> NSNumberFormatter::string(const NSNumber& number) const {
  const auto& format = impl().format;
  if (!format) {
    return std::nullopt;
  }
  icu::UnicodeString text;
  UErrorCode status = U_ZERO_ERROR;
  // Floating values always take the double path, even when whole. Integers take ICU's int64
  // overload, so 2^53+1 is written exactly. A uint64 above the int64 maximum gets no int64 and
  // falls to the double path; a bool is written as 0 or 1.
  const auto integer = number.isFloatingPoint() ? std::nullopt : number.exactly<std::int64_t>();
  if (integer) {
    format->format(static_cast<int64_t>(*integer), text, nullptr, status);
  } else {
    icu::FieldPosition position;
    format->format(number.doubleValue(), text, position, status);
  }
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  return fromICU(text);
}

std::optional<std::string> NSNumberFormatter::string(const Any& value) const {
  // any_cast matches exact types only. A bool, unsigned or short stored in the Any, for example,
  // gives nullopt.
  if (const auto* number = std::any_cast<NSNumber>(&value)) return string(*number);
  if (const auto* real = std::any_cast<double>(&value)) return string(NSNumber(*real));
  if (const auto* single = std::any_cast<float>(&value)) return string(NSNumber(*single));
  if (const auto* integer = std::any_cast<int>(&value)) return string(NSNumber(*integer));
  if (const auto* wide = std::any_cast<std::int64_t>(&value)) return string(NSNumber(*wide));
  return std::nullopt;
}

std::optional<NSNumber> NSNumberFormatter::number(std::string_view text) const {
  const auto& format = impl().format;
  const icu::UnicodeString input = toICU(text);
  // Empty text is refused before ICU sees it.
  if (!format || input.isEmpty()) {
    return std::nullopt;
  }
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(input, result, position);
  // The parse must stop at the very end. For "12 ", the index stops at 2 of 3, so the result is
  // nullopt.
  if (position.getErrorIndex() != -1 || position.getIndex() != input.length()) {
    return std::nullopt;
  }
  UErrorCode status = U_ZERO_ERROR;
  switch (result.getType()) {
    // Integer results keep their integer kind, so "12" gives NSNumber(int64 12), not 12.0.
    case icu::Formattable::kLong: return NSNumber(std::int64_t{result.getLong()});
    case icu::Formattable::kInt64: return NSNumber(std::int64_t{result.getInt64()});
    case icu::Formattable::kDouble: return NSNumber(result.getDouble());
    default: break;
  }
  // Any other result type goes through getDouble. A failed status there gives nullopt.
  const double value = result.getDouble(status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  return NSNumber(value);
}

std::optional<std::string> NSNumberFormatter::stringWithMeasureUnit(double value,
                                                                    std::string_view measureUnitIdentifier,
                                                                    detail::UnitWidth width,
                                                                    const Locale& unitLocale) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::MeasureUnit unit = icu::MeasureUnit::forIdentifier(
      icu::StringPiece(measureUnitIdentifier.data(), static_cast<int32_t>(measureUnitIdentifier.size())), status);
  // An empty identifier is refused as well as one ICU rejects, so the caller falls back to writing
  // the symbol.
  if (U_FAILURE(status) || measureUnitIdentifier.empty()) {
    return std::nullopt;
  }
  Impl& state = impl();
  if (!state.format) {
    return std::nullopt;
  }
  // Example: two requests in en_CA reuse one unitFormat; a following request in fr_FR rebuilds it.
  // Each rebuild uses the current settings_, so the digit limits match format.
  if (!state.unitFormat || state.unitLocaleIdentifier != unitLocale.identifier()) {
    state.unitFormat = makeDecimalFormat(settings_, settings_.numberStyle == Style::none, icuLocale(unitLocale));
    if (!state.unitFormat) {
      return std::nullopt;
    }
    state.unitLocaleIdentifier = unitLocale.identifier();
  }
  // The LocalizedNumberFormatter belongs to unitFormat and lives only as long as it does.
  const icu::number::LocalizedNumberFormatter* numbers = state.unitFormat->toNumberFormatter(status);
  if (U_FAILURE(status) || numbers == nullptr) {
    return std::nullopt;
  }
  // The unit's words follow the measurement formatter's locale, the digits and signs this formatter's.
  const icu::number::FormattedNumber formatted = numbers->symbols(*state.format->getDecimalFormatSymbols())
                                                     .unit(unit)
                                                     .unitWidth(icuWidth(width))
                                                     .formatDouble(value, status);
  // The status from unit lookup through formatting accumulates here, so a failure at any step
  // gives nullopt.
  const icu::UnicodeString text = formatted.toString(status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  return fromICU(text);
}

}  // namespace Foundation
