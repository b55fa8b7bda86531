#pragma once
// TextRenderer: draws a view tree as lines of text for a terminal, one character cell per unit: texts as
// they are, system symbols as Unicode glyphs, spacers as blank cells. With ANSI styling, bold and medium
// weights are bold, the secondary style is dim and the accent colour blue.
//
//   SwiftUI::TextRenderer renderer({.width = 40});
//   std::cout << renderer.render(view);

#include <string>

#include "Platform/SwiftUI/View.hpp"

namespace SwiftUI {

class TextRenderer {
 public:
  struct Options {
    int width = 40;
    bool ansi = false;
  };

  explicit TextRenderer(Options options) : options_(options) {}

  // The lines, each ended by a newline, without trailing blanks.
  [[nodiscard]] std::string render(const View& view) const;

  // The glyph that stands for a system symbol.
  [[nodiscard]] static std::string glyph(const std::string& systemName);

 private:
  Options options_;
};

}  // namespace SwiftUI
