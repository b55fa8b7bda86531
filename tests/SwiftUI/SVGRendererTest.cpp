/*
 * Renders a two-row widget as SVG and checks the output by searching for substrings. The checks
 * cover the document's size and closing tag, the background rectangle placed before the first
 * text, the styled title, and exact counts of text and path elements. widget builds the view that
 * every test draws, and only its title changes.
 */
#include "Platform/SwiftUI/SVGRenderer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace SwiftUI;

// Resumes each search one byte after the last hit, so overlapping matches are counted too;
// count("aaa", "aa") is 2.
std::size_t count(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

View widget(std::string name) {
  return VStack(HorizontalAlignment::leading, 8,
                {HStack(VerticalAlignment::center, std::nullopt, {Text::verbatim(std::move(name)), Spacer(), Image::systemName("cube")})
                     .font(Font::headline)
                     .fontWeight(FontWeight::bold)
                     .foregroundStyle(ShapeStyle::accentColor()),
                 HStack(VerticalAlignment::center, std::nullopt, {Image::systemName("stopwatch"), Text::verbatim("1h"), Spacer()})})
      .containerBackground(ShapeStyle::fill().tertiary(), ContainerBackgroundPlacement::widget);
}

TEST(SVGRendererTest, DrawsBackgroundTextsAndSymbols) {
  const std::string svg = SVGRenderer({}).render(widget("Launch"));
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"338\" height=\"158\"", 0), 0U) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // The container background comes first, so that it lies behind everything else.
  EXPECT_LT(svg.find("<rect x=\"0\" y=\"0\" width=\"338\" height=\"158\" rx=\"22\" fill=\"#787880\" fill-opacity=\"0.12\"/>"),
            svg.find("<text"));
  EXPECT_NE(svg.find("font-size=\"13\" font-weight=\"700\" fill=\"#007AFF\" fill-opacity=\"1\">Launch</text>"), std::string::npos) << svg;
  // Two texts, the title and 1h, and two paths, one for each symbol image.
  EXPECT_EQ(count(svg, "<text"), 2U);
  EXPECT_EQ(count(svg, "<path"), 2U);
}

TEST(SVGRendererTest, EscapesTexts) {
  const std::string svg = SVGRenderer({}).render(widget("<Io & \"Europa\">\x01"));
  EXPECT_NE(svg.find(">&lt;Io &amp; &quot;Europa&quot;&gt;\uFFFD</text>"), std::string::npos) << svg;
}

// At width 200 the cube's left edge lies at 200 - 16 - 13 * 1.25 = 167.75.
TEST(SVGRendererTest, TheSymbolSitsAtTheRightMargin) {
  const std::string svg = SVGRenderer({.width = 200, .height = 100}).render(widget("A"));
  // 16 points of content margin; the cube is 13 * 1.25 points wide.
  EXPECT_NE(svg.find("<path transform=\"translate(167.75 "), std::string::npos) << svg;
}

}  // namespace
