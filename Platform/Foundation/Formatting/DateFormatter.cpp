/*
 * Formats and parses dates through an icu::SimpleDateFormat built lazily from the formatter's
 * settings. Each setter stores its value in settings_ and drops the cached Impl. The next string()
 * or date() call rebuilds it in impl(), from the explicit pattern when one is set and otherwise
 * from a pattern derived from the date and time styles. For a medium or longer date with a time,
 * that pattern is ICU's date-only and time-only patterns joined by the locale's "at" glue, read
 * from ICU resource data.
 */
#include "Platform/Foundation/Formatting/DateFormatter.hpp"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>

#include <array>
#include <cstdio>

#include <utility>

#include "Platform/Foundation/Text/ICUText.hpp"

namespace Foundation {
namespace {

using detail::fromICU;
using detail::toICU;

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style) {
  switch (style) {
    case DateFormatter::Style::none: return icu::DateFormat::kNone;
    case DateFormatter::Style::shortStyle: return icu::DateFormat::kShort;
    case DateFormatter::Style::medium: return icu::DateFormat::kMedium;
    case DateFormatter::Style::long_: return icu::DateFormat::kLong;
    case DateFormatter::Style::full: return icu::DateFormat::kFull;
  }
  // Reached only for a value outside the enumerators; it formats as no style.
  return icu::DateFormat::kNone;
}

// Owns one ICU bundle and closes it on destruction; copying is deleted so no handle is closed
// twice.
struct ResourceBundle {
  UResourceBundle* handle = nullptr;
  ResourceBundle() = default;
  explicit ResourceBundle(UResourceBundle* bundle) : handle(bundle) {}
  ResourceBundle(const ResourceBundle&) = delete;
  ResourceBundle& operator=(const ResourceBundle&) = delete;
  ~ResourceBundle() {
    if (handle != nullptr) {
      ures_close(handle);
    }
  }
};

std::optional<icu::UnicodeString> atTimeGlueOf(const char* localeID, int index) {
  UErrorCode status = U_ZERO_ERROR;
  // All four lookups share status. Once one fails, the later ICU calls return at once with null
  // handles, so the single check below covers the whole chain.
  const ResourceBundle root(ures_open(nullptr, localeID, &status));
  const ResourceBundle calendar(ures_getByKey(root.handle, "calendar", nullptr, &status));
  const ResourceBundle gregorian(ures_getByKey(calendar.handle, "gregorian", nullptr, &status));
  const ResourceBundle glues(ures_getByKey(gregorian.handle, "DateTimePatterns%atTime", nullptr, &status));
  int32_t length = 0;
  const UChar* glue = ures_getStringByIndex(glues.handle, index, &length, &status);
  if (U_FAILURE(status) || glue == nullptr) {
    return std::nullopt;
  }
  return icu::UnicodeString(glue, length);
}

// The locale's "{1} 'at' {0}" glue for the date style, from the locale or the nearest parent that has one.
std::optional<icu::UnicodeString> atTimeGlue(const icu::Locale& locale, DateFormatter::Style dateStyle) {
  // Entries run full, long, medium, short. The platform joins medium dates with the long glue too.
  const int index = dateStyle == DateFormatter::Style::full ? 0 : 1;
  std::array<char, ULOC_FULLNAME_CAPACITY> id{};
  std::snprintf(id.data(), id.size(), "%s", locale.getName());
  // Walks from the locale to its parents, e.g. "en_GB" then "en". The empty parent of "en" ends
  // the loop, so the root bundle itself is not queried.
  while (id[0] != '\0') {
    if (auto glue = atTimeGlueOf(id.data(), index)) {
      return glue;
    }
    std::array<char, ULOC_FULLNAME_CAPACITY> parent{};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getParent(id.data(), parent.data(), static_cast<int32_t>(parent.size()), &status);
    if (U_FAILURE(status)) {
      return std::nullopt;
    }
    id = parent;
  }
  return std::nullopt;
}

icu::UnicodeString stylePattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                                const icu::Locale& locale) {
  std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
  icu::UnicodeString pattern;
  // A format that is not a SimpleDateFormat, or no format at all, leaves the pattern empty.
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) {
    simple->toPattern(pattern);
  }
  return pattern;
}

// The pattern the platform uses for a pair of styles: ICU's, except that medium and longer dates are
// joined to their time with the locale's "at" form.
icu::UnicodeString patternForStyles(DateFormatter::Style dateStyle, DateFormatter::Style timeStyle,
                                    const icu::Locale& locale) {
  if (dateStyle == DateFormatter::Style::none && timeStyle == DateFormatter::Style::none) {
    return {};  // the platform writes nothing without a style or a pattern
  }
  // A medium date with a short time is joined by the glue. A short date, or either style set to
  // none, uses ICU's combined pattern.
  const bool joinsWithAt = dateStyle != DateFormatter::Style::none && dateStyle != DateFormatter::Style::shortStyle &&
                           timeStyle != DateFormatter::Style::none;
  if (joinsWithAt) {
    if (auto glue = atTimeGlue(locale, dateStyle)) {
      // {1} takes the date-only pattern and {0} the time-only one.
      glue->findAndReplace("{1}", stylePattern(icuStyle(dateStyle), icu::DateFormat::kNone, locale));
      glue->findAndReplace("{0}", stylePattern(icu::DateFormat::kNone, icuStyle(timeStyle), locale));
      return *glue;
    }
  }
  return stylePattern(icuStyle(dateStyle), icuStyle(timeStyle), locale);
}

}  // namespace

// A null format marks a pattern ICU rejected. It is cached like a good one, so string() and date()
// fail fast until a setter drops it.
struct DateFormatter::Impl {
  std::unique_ptr<icu::SimpleDateFormat> format;
};

DateFormatter::DateFormatter() = default;
DateFormatter::~DateFormatter() = default;

void DateFormatter::invalidate() noexcept { impl_.reset(); }

void DateFormatter::setDateFormat(std::string pattern) {
  settings_.dateFormat = std::move(pattern);
  invalidate();
}
void DateFormatter::setDateStyle(Style style) {
  settings_.dateStyle = style;
  // Clearing the pattern lets the styles govern again, so whichever of pattern and style was set
  // last wins.
  settings_.dateFormat.clear();
  invalidate();
}
void DateFormatter::setTimeStyle(Style style) {
  settings_.timeStyle = style;
  settings_.dateFormat.clear();
  invalidate();
}
void DateFormatter::setTimeZone(TimeZone timeZone) {
  settings_.timeZone = std::move(timeZone);
  invalidate();
}
void DateFormatter::setLocale(Locale locale) {
  settings_.locale = std::move(locale);
  invalidate();
}
void DateFormatter::setLenient(bool lenient) {
  settings_.lenient = lenient;
  invalidate();
}

DateFormatter::Impl& DateFormatter::impl() const {
  if (impl_) {
    return *impl_;
  }
  const icu::Locale locale(settings_.locale.identifier().c_str());
  const icu::UnicodeString pattern = settings_.dateFormat.empty()
                                         ? patternForStyles(settings_.dateStyle, settings_.timeStyle, locale)
                                         : toICU(settings_.dateFormat);
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) {
    format.reset();
  } else {
    // adoptTimeZone takes ownership of the zone that createTimeZone allocates.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(toICU(settings_.timeZone.identifier())));
    format->setLenient(settings_.lenient);
  }
  impl_ = std::make_unique<Impl>(Impl{std::move(format)});
  return *impl_;
}

std::string DateFormatter::string(Date date) const {
  const auto& format = impl().format;
  if (!format) {
    return {};
  }
  icu::UnicodeString text;
  format->format(detail::toUDate(date.timeIntervalSinceReferenceDate()), text);
  return fromICU(text);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
  const auto& format = impl().format;
  if (!format) {
    return std::nullopt;
  }
  const icu::UnicodeString input = toICU(text);
  icu::ParsePosition position(0);
  const UDate parsed = format->parse(input, position);
  // The whole text must be consumed: with pattern "HH:mm", "10:30 extra" stops at index 5 of 11
  // and yields none.
  if (position.getErrorIndex() != -1 || position.getIndex() != input.length()) {
    return std::nullopt;
  }
  return Date(detail::fromUDate(parsed));
}

}  // namespace Foundation
