/*
 * Renders view trees built by card as plain text at fixed column widths and compares the whole
 * output. card stacks a title row and a date row, and adds a stopwatch row only when a remaining
 * time is given. The tests cover spacer layout, the inset from a container background or from
 * padding, wide characters, clipping with an ellipsis, ANSI styling and the fallback glyph for
 * unknown symbol names.
 */
#include "Platform/SwiftUI/TextRenderer.hpp"

#include <gtest/gtest.h>

namespace {

using namespace SwiftUI;

View card(std::string name, std::string date, std::optional<std::string> remaining) {
  std::vector<View> rows{VStack(HorizontalAlignment::center, std::nullopt,
                                {HStack(VerticalAlignment::center, std::nullopt,
                                        {Text::verbatim(std::move(name)), Spacer(), Image::systemName("cube")})
                                     .font(Font::headline)
                                     .fontWeight(FontWeight::bold)
                                     .foregroundStyle(ShapeStyle::accentColor()),
                                 HStack(VerticalAlignment::center, 4, {Text::verbatim(std::move(date)), Spacer()})
                                     .foregroundStyle(ShapeStyle::secondary())})};
  if (remaining) {
    rows.push_back(HStack(VerticalAlignment::center, std::nullopt,
                          {Image::systemName("stopwatch"), Text::verbatim(*remaining).fontWeight(FontWeight::medium), Spacer()}));
  }
  return VStack(HorizontalAlignment::leading, 8, std::move(rows));
}

TEST(TextRendererTest, SpacersPushSymbolsToTheRightEdge) {
  // At width 20, Launch takes 6 columns and the cube 1, so the spacer fills 13. The blank line
  // appears only where the outer stack, spaced 8, separates its two children; the second
  // expectation has a single child and no blank line.
  const std::string expected =
      "Launch             \u2B21\n"
      "Oct 14\n"
      "\n"
      "\u23F1 1d 1h 1m\n";
  EXPECT_EQ(TextRenderer({.width = 20}).render(card("Launch", "Oct 14", "1d 1h 1m")), expected);
  EXPECT_EQ(TextRenderer({.width = 20}).render(card("Launch", "Oct 14", std::nullopt)), "Launch             \u2B21\nOct 14\n");
}

TEST(TextRendererTest, ContainerBackgroundAndPaddingInsetTheContent) {
  const View content = card("Io", "May 1", std::nullopt);
  // Both ways of insetting give the same text: a blank line above and below, and two columns of
  // margin on each side. That leaves 10 columns for the row at width 14: Io, seven spacer columns
  // and the cube.
  const std::string inset = "\n  Io       \u2B21\n  May 1\n\n";
  EXPECT_EQ(TextRenderer({.width = 14}).render(content.containerBackground(ShapeStyle::fill().tertiary(),
                                                                           ContainerBackgroundPlacement::widget)),
            inset);
  EXPECT_EQ(TextRenderer({.width = 14}).render(AnyView(content.padding().background())), inset);
}

TEST(TextRendererTest, CountsWideCharactersAndClipsAtTheEdge) {
  // Each of the four CJK characters counts as two columns, so 8 + 3 spaces + the cube fill the
  // width of 12.
  EXPECT_EQ(TextRenderer({.width = 12}).render(card("木星探査", "x", std::nullopt)), "木星探査   \u2B21\nx\n");
  const std::string clipped = TextRenderer({.width = 8}).render(card("A very long activity name", "x", std::nullopt));
  // At width 8 the name is cut to three characters and an ellipsis, so that three spacer columns
  // and the cube still fit.
  EXPECT_EQ(clipped.substr(0, clipped.find('\n')), "A v\u2026   \u2B21");
  // Each invalid byte becomes its own U+FFFD.
  EXPECT_EQ(TextRenderer({.width = 8}).render(Text::verbatim("a\xff\xfe")), "   a\uFFFD\uFFFD\n");
}

TEST(TextRendererTest, StylesWithANSIWhenAsked) {
  const std::string styled = TextRenderer({.width = 20, .ansi = true}).render(card("Launch", "Oct 14", "0m"));
  // The title gets bold blue, the secondary date dim, and the medium-weight time bold, and each is
  // followed by a reset.
  EXPECT_NE(styled.find("\x1b[1;34mLaunch\x1b[0m"), std::string::npos) << styled;
  EXPECT_NE(styled.find("\x1b[2mOct 14\x1b[0m"), std::string::npos) << styled;
  EXPECT_NE(styled.find("\x1b[1m0m\x1b[0m"), std::string::npos) << styled;
}

TEST(TextRendererTest, DrawsEverySymbolWithAGlyph) {
  EXPECT_EQ(TextRenderer::glyph("cube"), "\u2B21");
  EXPECT_EQ(TextRenderer::glyph("stopwatch"), "\u23F1");
  // Any symbol name without a glyph of its own falls back to the white square.
  EXPECT_EQ(TextRenderer::glyph("no.such.symbol"), "\u25A1");
}

}  // namespace
