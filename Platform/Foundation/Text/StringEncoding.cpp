/*
 * Converts between bytes in the platform's numbered encodings and UTF-8 strings. UTF-8 is
 * validated with simdjson and passed through, and ASCII whose bytes are all below 0x80 is copied
 * straight. Every other listed encoding goes through an ICU converter, found by name in a table
 * and set to stop rather than substitute. Decoding runs bytes to UTF-16 to UTF-8; encoding runs
 * UTF-8 to UTF-16 to bytes, with a little-endian byte-order mark added for the unmarked UTF-16 and
 * UTF-32 forms.
 */
#include "Platform/Foundation/Text/StringEncoding.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <simdjson.h>
#include <utility>
#include <vector>

namespace Foundation {

namespace {

// ICU counts in 32-bit integers.
constexpr std::size_t maxICULength = 0x3FFFFFFF;

// One row of the lookup: a platform encoding number and the name of the ICU converter that handles
// it.
struct ConverterName {
  NSStringEncoding encoding;
  const char* icuName;
};

// NEXTSTEP, Symbol and the non-lossy ASCII escape form have no ICU converter: they convert nothing.
constexpr std::array converterNames{
    ConverterName{StringEncoding::ascii, "US-ASCII"},
    ConverterName{StringEncoding::japaneseEUC, "EUC-JP"},
    ConverterName{StringEncoding::isoLatin1, "ISO-8859-1"},
    ConverterName{StringEncoding::shiftJIS, "Shift_JIS"},
    ConverterName{StringEncoding::isoLatin2, "ISO-8859-2"},
    ConverterName{StringEncoding::unicode, "UTF-16"},
    ConverterName{StringEncoding::windowsCP1251, "windows-1251"},
    ConverterName{StringEncoding::windowsCP1252, "windows-1252"},
    ConverterName{StringEncoding::windowsCP1253, "windows-1253"},
    ConverterName{StringEncoding::windowsCP1254, "windows-1254"},
    ConverterName{StringEncoding::windowsCP1250, "windows-1250"},
    ConverterName{StringEncoding::iso2022JP, "ISO-2022-JP"},
    ConverterName{StringEncoding::macOSRoman, "macintosh"},
    ConverterName{StringEncoding::utf16BigEndian, "UTF-16BE"},
    ConverterName{StringEncoding::utf16LittleEndian, "UTF-16LE"},
    ConverterName{StringEncoding::utf32, "UTF-32"},
    ConverterName{StringEncoding::utf32BigEndian, "UTF-32BE"},
    ConverterName{StringEncoding::utf32LittleEndian, "UTF-32LE"},
};

// Linear scan of the table. It gives nullptr for any number not listed, UTF-8 included, so callers
// handle UTF-8 before asking.
const char* icuName(NSStringEncoding encoding) {
  for (const auto& entry : converterNames)
    if (entry.encoding == encoding) return entry.icuName;
  return nullptr;
}

// Lets Converter close the ICU converter on every return path, the early nullopt returns included.
struct ConverterCloser {
  void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first byte sequence or character it cannot convert, never
// substituting: both directions must fail rather than lose anything.
Converter strictConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU setters do nothing once status holds a failure, so the one check after both covers either
  // call failing.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

std::optional<std::string> utf8FromUTF16(const std::u16string& units) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // Preflight: with no buffer, ICU reports the needed byte count together with
  // U_BUFFER_OVERFLOW_ERROR, which is the expected outcome here. Any other failure means the units
  // cannot be converted.
  u_strToUTF8(nullptr, 0, &length, units.data(), static_cast<int32_t>(units.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  status = U_ZERO_ERROR;
  // The buffer holds exactly length bytes with no room for a terminator, so ICU ends with a
  // not-terminated warning, which U_FAILURE does not count.
  u_strToUTF8(text.data(), length, nullptr, units.data(), static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return text;
}

std::optional<std::u16string> utf16FromUTF8(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // Same preflight-then-fill pattern as utf8FromUTF16, counting UTF-16 units instead of bytes.
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return units;
}

std::optional<std::string> decodeUTF8(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 3> byteOrderMark{0xEF, 0xBB, 0xBF};
  // The mark is dropped before validation, so EF BB BF 41 yields "A", and a mark alone yields an
  // empty string.
  if (bytes.size() >= 3 && std::equal(byteOrderMark.begin(), byteOrderMark.end(), bytes.begin()))
    bytes = bytes.subspan(3);
  const auto* chars = reinterpret_cast<const char*>(bytes.data());
  if (!simdjson::validate_utf8(chars, bytes.size())) return std::nullopt;
  return std::string(chars, bytes.size());
}

std::optional<std::string> decodeWith(const char* name, std::span<const std::uint8_t> bytes) {
  // Keeps bytes.size() + 1 and the int32_t casts below within ICU's 32-bit counts.
  if (bytes.size() >= maxICULength) return std::nullopt;
  const auto converter = strictConverter(name);
  if (!converter) return std::nullopt;
  // One UTF-16 unit per byte covers every encoding here; the retry is for safety's sake.
  std::u16string units(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const auto convert = [&] {
    return ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()),
                         reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()), &status);
  };
  auto length = convert();
  // On overflow ICU has returned the needed length. The converter is reset, clearing state left by
  // the partial pass, before converting again into a buffer of that length plus one.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    units.assign(static_cast<std::size_t>(length) + 1, u'\0');
    status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter.get());
    length = convert();
  }
  // A stop-callback failure on an invalid or unmappable sequence ends here with nullopt.
  if (U_FAILURE(status)) return std::nullopt;
  units.resize(static_cast<std::size_t>(length));
  return utf8FromUTF16(units);
}

std::optional<Data> encodeWith(const char* name, const std::u16string& units) {
  const auto converter = strictConverter(name);
  if (!converter) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const auto length = ucnv_fromUChars(converter.get(), nullptr, 0, units.data(),
                                      static_cast<int32_t>(units.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  status = U_ZERO_ERROR;
  // The preflight pass changed the converter's state, so it is reset before the real conversion.
  ucnv_resetFromUnicode(converter.get());
  ucnv_fromUChars(converter.get(), bytes.data(), length, units.data(), static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return Data(bytes.begin(), bytes.end());
}

// UTF-16 and UTF-32 without a stated order: a little-endian mark, then little-endian units.
std::optional<Data> encodeWithMark(const char* littleEndianName, const std::u16string& units,
                                   std::span<const std::uint8_t> mark) {
  // "A" as unmarked UTF-16 becomes FF FE 41 00; as unmarked UTF-32 it becomes FF FE 00 00 41 00 00
  // 00.
  auto body = encodeWith(littleEndianName, units);
  if (!body) return std::nullopt;
  Data data(mark.begin(), mark.end());
  data.insert(data.end(), body->begin(), body->end());
  return data;
}

}  // namespace

std::optional<std::string> detail::stringFromBytes(std::span<const std::uint8_t> bytes, NSStringEncoding encoding) {
  if (encoding == StringEncoding::utf8) return decodeUTF8(bytes);
  // ASCII bytes all below 0x80 are already UTF-8. Otherwise they fall through to the strict
  // US-ASCII converter, so a byte such as 0xE9 gives nullopt.
  if (encoding == StringEncoding::ascii && isASCII(bytes))
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const char* name = icuName(encoding);
  if (name == nullptr) return std::nullopt;
  return decodeWith(name, bytes);
}

std::optional<std::string> stringFromBytes(std::string&& bytes, NSStringEncoding encoding) {
  const std::span view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (encoding == StringEncoding::utf8) {
    // The whole string, mark included, is validated first. The mark is then erased in place, so
    // the same buffer is moved out without a copy.
    if (!simdjson::validate_utf8(bytes.data(), bytes.size())) return std::nullopt;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return std::move(bytes);
  }
  if (encoding == StringEncoding::ascii && isASCII(view)) return std::move(bytes);
  return detail::stringFromBytes(view, encoding);
}

std::optional<Data> dataUsingEncoding(std::string_view text, NSStringEncoding encoding) {
  const auto* chars = reinterpret_cast<const std::uint8_t*>(text.data());
  // Input must be valid UTF-8 for every target encoding. For UTF-8 itself the bytes are then
  // returned unchanged.
  if (!simdjson::validate_utf8(text.data(), text.size())) return std::nullopt;
  if (encoding == StringEncoding::utf8) return Data(chars, chars + text.size());
  if (text.size() >= maxICULength) return std::nullopt;
  // For the marked forms this lookup only rejects unsupported encodings; their table names UTF-16
  // and UTF-32 go unused below.
  const char* name = icuName(encoding);
  if (name == nullptr) return std::nullopt;
  const auto units = utf16FromUTF8(text);
  if (!units) return std::nullopt;
  static constexpr std::array<std::uint8_t, 2> utf16Mark{0xFF, 0xFE};
  static constexpr std::array<std::uint8_t, 4> utf32Mark{0xFF, 0xFE, 0x00, 0x00};
  if (encoding == StringEncoding::unicode) return encodeWithMark("UTF-16LE", *units, utf16Mark);
  if (encoding == StringEncoding::utf32) return encodeWithMark("UTF-32LE", *units, utf32Mark);
  return encodeWith(name, *units);
}

}  // namespace Foundation
