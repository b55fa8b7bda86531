#pragma once
// Conversions between our UTF-8 texts and ICU's UTF-16 strings, for the stand-ins built on ICU. This header
// includes ICU, so only .cpp files of Platform include it.

#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace Foundation::detail {

[[nodiscard]] inline icu::UnicodeString toICU(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

[[nodiscard]] inline std::string fromICU(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// ICU counts milliseconds since 1970; our dates count seconds since 2001.
[[nodiscard]] inline double toUDate(double secondsSinceReferenceDate) {
  return (secondsSinceReferenceDate + 978307200.0) * 1000.0;
}
[[nodiscard]] inline double fromUDate(double milliseconds) { return milliseconds / 1000.0 - 978307200.0; }

}  // namespace Foundation::detail
