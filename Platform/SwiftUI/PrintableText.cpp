#include "Platform/SwiftUI/PrintableText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace SwiftUI {

void forEachPrintableCharacter(std::string_view text, const std::function<void(char32_t, std::string_view)>& visit) {
  int32_t offset = 0;
  const auto length = static_cast<int32_t>(text.size());
  while (offset < length) {
    const int32_t start = offset;
    UChar32 character = 0;
    U8_NEXT(text.data(), offset, length, character);
    if (character < 0 || u_charType(character) == U_CONTROL_CHAR) {
      visit(U'\uFFFD', "\uFFFD");
    } else {
      visit(static_cast<char32_t>(character), text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
    }
  }
}

std::string printableText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  forEachPrintableCharacter(text, [&result](char32_t, std::string_view bytes) { result.append(bytes); });
  return result;
}

}  // namespace SwiftUI
