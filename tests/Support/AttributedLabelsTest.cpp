/*
 * Checks the attributed labels built by the Support functions one run at a time. A label's text
 * must be the joined piece texts, and each piece must be one run carrying exactly a system font, a
 * baseline offset and the given colour. Upper scripts use a smaller font raised by half the base
 * size, and lower scripts use it lowered by a third.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/AttributedLabels.hpp"

namespace {

using AppKit::NSAttributedString;
using AppKit::NSColor;
using AppKit::NSFont;

// What one run of a label should carry.
struct Piece {
  std::string text;
  double fontSize;
  AppKit::NSFontWeight weight;
  double baselineOffset;
};

// Walks the runs in order, with `at` at the start of the current piece. Each run must end exactly
// where its piece ends, so two neighbours with equal attributes only pass when given as one merged
// piece.
void expectPieces(const NSAttributedString& label, const std::vector<Piece>& pieces, const AppKit::NSColorPtr& color) {
  std::string text;
  Foundation::NSUInteger at = 0;
  for (const auto& piece : pieces) text += piece.text;
  EXPECT_EQ(label.string(), text);
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece.text);
    Foundation::NSRange run;
    const auto& attributes = label.attributesAtIndex(at, &run);
    EXPECT_EQ(run, Foundation::NSMakeRange(at, piece.text.size()));
    // Only three attributes are allowed: font, baseline offset and foreground colour.
    ASSERT_EQ(attributes.size(), 3U);
    const auto& font = std::get<AppKit::NSFontPtr>(attributes.at(std::string(AppKit::NSFontAttributeName)));
    EXPECT_EQ(*font, *NSFont::systemFontOfSize(piece.fontSize, piece.weight));
    EXPECT_DOUBLE_EQ(std::get<double>(attributes.at(std::string(AppKit::NSBaselineOffsetAttributeName))),
                     piece.baselineOffset);
    EXPECT_EQ(std::get<AppKit::NSColorPtr>(attributes.at(std::string(AppKit::NSForegroundColorAttributeName))), color);
    at += piece.text.size();
  }
}

constexpr auto regular = AppKit::NSFontWeightRegular;
constexpr auto bold = AppKit::NSFontWeightBold;

TEST(AttributedLabelsTest, PowersOfTenRaiseTheExponent) {
  const auto color = NSColor::labelColor();
  // Exponent 0 gives an empty label and exponent 1 gives a plain "10". Any other exponent adds a
  // smaller run raised by half the base size: at size 14 that run is 11 points, raised by 7.
  EXPECT_EQ(Support::power10AttributedString(0, 10, color).length(), 0U);
  expectPieces(Support::power10AttributedString(1, 10, color), {{"10", 10, regular, 0}}, color);
  expectPieces(Support::power10AttributedString(-3, 10, color), {{"10", 10, regular, 0}, {"-3", 8, regular, 5}}, color);
  expectPieces(Support::power10AttributedString(12, 14, color), {{"10", 14, regular, 0}, {"12", 11, regular, 7}},
               color);
}

TEST(AttributedLabelsTest, ScriptSizesRoundHalvesAwayFromZero) {
  struct Case {
    double size;
    double scriptSize;
  };
  const auto color = NSColor::redColor();
  // The expected script sizes are three quarters of the size, rounded half away from zero: 10
  // gives 7.5, so 8; 14 gives 10.5, so 11; 2 gives 1.5, so 2.
  for (const Case test : {Case{10, 8}, Case{12, 9}, Case{13, 10}, Case{14, 11}, Case{2, 2}}) {
    SCOPED_TRACE(test.size);
    expectPieces(Support::upperScript("x", test.size, bold, color), {{"x", test.scriptSize, bold, test.size / 2}},
                 color);
    expectPieces(Support::lowerScript("x", test.size, bold, color), {{"x", test.scriptSize, bold, -test.size / 3}},
                 color);
    expectPieces(Support::normalString("x", test.size, bold, color), {{"x", test.size, bold, 0}}, color);
  }
}

TEST(AttributedLabelsTest, SymbolsCarryALoweredIndexAndTheRest) {
  const auto color = NSColor::systemBlueColor();
  // At size 12 the index is set at 9 points and lowered by 12 / 3 = 4.
  expectPieces(Support::lowerscriptSymbol("U", "pp", 12, bold, color), {{"U", 12, bold, 0}, {"pp", 9, bold, -4}},
               color);
  expectPieces(Support::parameterString("U", "pp", " [mV]", 12, bold, color),
               {{"U", 12, bold, 0}, {"pp", 9, bold, -4}, {" [mV]", 12, bold, 0}}, color);
  // An empty index leaves symbol and rest, both plain, merged into one run.
  expectPieces(Support::parameterString("U", "", " [mV]", 12, bold, color), {{"U [mV]", 12, bold, 0}}, color);
  // Empty input gives an empty label, not a label made of empty runs.
  EXPECT_EQ(Support::parameterString("", "", "", 12, bold, color).length(), 0U);
  EXPECT_EQ(Support::upperScript("", 12, bold, color).length(), 0U);
}

}  // namespace
