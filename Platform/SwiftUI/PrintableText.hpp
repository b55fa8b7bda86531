#pragma once
// printableText: a text made safe to show: bytes that are not UTF-8 and control characters (which a
// terminal would obey, and which XML forbids) each become U+FFFD. Texts reach the renderers from files
// that other programs write.
//
//   SwiftUI::printableText("Io\x1b[2J");  // "Io\uFFFD[2J"

#include <functional>
#include <string>
#include <string_view>

namespace SwiftUI {

[[nodiscard]] std::string printableText(std::string_view text);

// Calls back with each character of the printable text and its UTF-8 bytes, as long as the callback says
// to go on.
void forEachPrintableCharacter(std::string_view text, const std::function<bool(char32_t, std::string_view)>& visit);

}  // namespace SwiftUI
