/*
 * Checks that text is well-formed UTF-8. A leading run of ASCII bytes is skipped by hand, and only
 * the rest goes through ICU's UTF-8 to UTF-16 preflight, whose status reveals any malformed
 * sequence.
 */
#include "Platform/Foundation/Text/UTF8.hpp"

#include <cstdint>
#include <limits>

#include <unicode/ustring.h>

namespace Foundation::detail {

bool isValidUTF8(std::string_view text) noexcept {
  std::size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
  if (ascii == text.size()) return true;
  text.remove_prefix(ascii);
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  // With no destination, valid input ends in overflow or success; only a malformed sequence gives
  // another failure.
  return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING || U_SUCCESS(status);
}

}  // namespace Foundation::detail
