/*
 * Splits UTF-8 text into grapheme clusters. The text is turned into UTF-16, a root-locale
 * character break iterator walks its boundaries, and each span between two neighbouring boundaries
 * goes back to UTF-8 as one string.
 */
#include "Platform/Foundation/Text/Characters.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>

#include <memory>

#include "Platform/Foundation/Text/ICUText.hpp"

namespace Foundation {

std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> result;
  // Empty text returns an empty vector before any ICU object is made.
  if (text.empty()) return result;
  const icu::UnicodeString unicode = detail::toICU(text);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !breaks) {
    // Without ICU's break data every code point stands alone.
    for (int32_t at = 0; at < unicode.length(); at = unicode.moveIndex32(at, 1))
      result.push_back(detail::fromICU(unicode.tempSubStringBetween(at, unicode.moveIndex32(at, 1))));
    return result;
  }
  breaks->setText(unicode);
  // For "ab": first() gives 0, and next() gives 1 and then 2, so [0,1) and [1,2) are pushed. The
  // next call returns DONE, and no extra tail span is needed.
  for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
    result.push_back(detail::fromICU(unicode.tempSubStringBetween(start, end)));
  return result;
}

}  // namespace Foundation
