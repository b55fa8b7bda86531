/*
 * Checks that printableText leaves printable text, wide characters included, unchanged, and turns
 * each control character, C1 control and invalid UTF-8 byte into U+FFFD. It also checks that
 * neither renderer leaves an escape byte in its output.
 */
#include "Platform/SwiftUI/PrintableText.hpp"

#include <gtest/gtest.h>

#include "Platform/SwiftUI/SVGRenderer.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"

namespace {

TEST(PrintableTextTest, ReplacesControlCharactersAndBrokenUTF8) {
  // The NUL case needs the string_view length of 3, because a plain literal would end at the NUL
  // and never reach the b.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Io Flyby", "Io Flyby"},
      {"Jupiter \u2643 \u6728\u661F", "Jupiter \u2643 \u6728\u661F"},
      {"\x1b]0;owned\x07", "\uFFFD]0;owned\uFFFD"},
      {"tab\tnew\nline\r", "tab\uFFFDnew\uFFFDline\uFFFD"},
      {"\xc2\x9b" "2J", "\uFFFD2J"},  // C1 control sequence introducer
      {"\xff\xc3", "\uFFFD\uFFFD"},
      {std::string_view("a\0b", 3), "a\uFFFDb"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(expected));
    EXPECT_EQ(SwiftUI::printableText(text), expected);
  }
}

TEST(PrintableTextTest, RenderersShowNoEscapeSequence) {
  const auto text = SwiftUI::Text::verbatim("Io\x1b[2J");
  EXPECT_EQ(SwiftUI::TextRenderer({.width = 8}).render(text).find('\x1b'), std::string::npos);
  EXPECT_EQ(SwiftUI::SVGRenderer({}).render(text).find('\x1b'), std::string::npos);
}

}  // namespace
