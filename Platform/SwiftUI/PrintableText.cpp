#include "Platform/SwiftUI/PrintableText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace SwiftUI {

void forEachPrintableCharacter(std::string_view text, const std::function<bool(char32_t, std::string_view)>& visit) {
  constexpr std::string_view replacement = "\uFFFD";
  std::size_t offset = 0;
  while (offset < text.size()) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte >= 0x20 && byte < 0x7F) {  // printable ASCII, most of any name, needs no lookup
      if (!visit(byte, text.substr(offset, 1))) {
        return;
      }
      ++offset;
      continue;
    }
    // One character at most four bytes long, so that offsets stay within ICU's 32-bit ones at any length.
    const auto window = static_cast<int32_t>(std::min<std::size_t>(4, text.size() - offset));
    int32_t length = 0;
    UChar32 character = 0;
    U8_NEXT(text.data() + offset, length, window, character);
    const bool printable = character >= 0 && u_charType(character) != U_CONTROL_CHAR;
    const bool goOn = printable ? visit(static_cast<char32_t>(character), text.substr(offset, static_cast<std::size_t>(length)))
                                : visit(U'\uFFFD', replacement);
    if (!goOn) {
      return;
    }
    offset += static_cast<std::size_t>(length);
  }
}

std::string printableText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  forEachPrintableCharacter(text, [&result](char32_t, std::string_view bytes) {
    result.append(bytes);
    return true;
  });
  return result;
}

}  // namespace SwiftUI
