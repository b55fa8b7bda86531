#pragma once
// SVGRenderer: draws a view tree as an SVG picture in points, in the size of a medium widget unless told
// otherwise: texts in the system font's sizes, system symbols as small line drawings, fills as rectangles.
// Text widths are estimated from the font size, as no font is loaded.
//
//   std::ofstream("widget.svg") << SwiftUI::SVGRenderer({}).render(view);

#include <string>

#include "Platform/SwiftUI/View.hpp"

namespace SwiftUI {

class SVGRenderer {
 public:
  struct Options {
    double width = 338;
    double height = 158;
  };

  explicit SVGRenderer(Options options) : options_(options) {}

  [[nodiscard]] std::string render(const View& view) const;

 private:
  Options options_;
};

}  // namespace SwiftUI
