/*
 * Brings UTF-8 text to NFC with ICU, copying only when it must. For ASCII and for well-formed text
 * already in NFC, view_ stays on the caller's bytes. Other text is normalised into storage_, which
 * view_ then shows.
 */
#include "Platform/Foundation/Text/CanonicalText.hpp"

#include <algorithm>

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/utf8.h>

#include "Platform/Foundation/Text/ICUText.hpp"

namespace Foundation {
namespace {

bool isASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool isWellFormedUTF8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t offset = 0;
  while (offset < length) {
    UChar32 character = 0;
    // U8_NEXT sets character negative on an ill-formed sequence, which ends the scan.
    U8_NEXT(bytes, offset, length, character);
    if (character < 0) return false;
  }
  return true;
}

const icu::Normalizer2* nfcNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

}  // namespace

CanonicalText::CanonicalText(std::string_view text) : view_(text) {
  // ASCII is always in NFC: most texts never reach ICU.
  if (isASCII(text)) return;
  const icu::Normalizer2* normalizer = nfcNormalizer();
  // Without a normalizer, view_ keeps the unnormalised bytes.
  if (normalizer == nullptr) return;
  UErrorCode status = U_ZERO_ERROR;
  if (isWellFormedUTF8(text)) {
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
    if (normalizer->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return;
    // ICU calls do nothing when status already holds an error, so it is reset before normalising.
    status = U_ZERO_ERROR;
    icu::StringByteSink<std::string> sink(&storage_);
    normalizer->normalizeUTF8(0, piece, sink, nullptr, status);
  } else {
    storage_ = detail::fromICU(normalizer->normalize(detail::toICU(text), status));
  }
  // On failure, view_ falls back to the original bytes.
  view_ = U_SUCCESS(status) ? std::string_view(storage_) : text;
}

bool canonicallyEquivalent(std::string_view left, std::string_view right) {
  // Byte-equal texts are equivalent without normalising either.
  if (left == right) return true;
  const CanonicalText first(left);
  const CanonicalText second(right);
  return first.nfc() == second.nfc();
}

}  // namespace Foundation
