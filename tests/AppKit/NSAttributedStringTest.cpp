/*
 * Tests the font and attributed-string types. System fonts compare by point size and weight.
 * Appending builds attribute runs and merges neighbours whose attributes are equal, while lengths
 * and indices count UTF-16 units. A string can be appended to itself, and attribute dictionaries
 * compare by value. Each run is told apart by a one-key baseline-offset dictionary.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Platform/AppKit/NSAttributedString.hpp"

namespace {

using AppKit::NSAttributedString;
using AppKit::NSAttributes;
using AppKit::NSFont;
using AppKit::NSMutableAttributedString;
using Foundation::NSRange;

// Each different points value gives a different dictionary, so offset(0) and offset(5) mark
// distinct runs.
NSAttributes offset(double points) { return {{std::string(AppKit::NSBaselineOffsetAttributeName), points}}; }

// A font without an explicit weight must equal the same size at the regular weight, and differ
// from it once either size or weight changes.
TEST(NSFontTest, SystemFontsCompareBySizeAndWeight) {
  const auto regular = NSFont::systemFontOfSize(12);
  EXPECT_EQ(regular->pointSize(), 12);
  EXPECT_EQ(regular->weight(), AppKit::NSFontWeightRegular);
  EXPECT_EQ(*regular, *NSFont::systemFontOfSize(12, AppKit::NSFontWeightRegular));
  EXPECT_NE(*regular, *NSFont::systemFontOfSize(12, AppKit::NSFontWeightBold));
  EXPECT_NE(*regular, *NSFont::systemFontOfSize(9));
  // The bold weight reads back as the number 0.4.
  EXPECT_EQ(NSFont::systemFontOfSize(9, AppKit::NSFontWeightBold)->weight(), 0.4);
}

TEST(NSAttributedStringTest, AppendingKeepsRunsAndMergesEqualNeighbours) {
  NSMutableAttributedString text;
  EXPECT_EQ(text.length(), 0U);
  // On an empty string, index 0 is already past the end, so it throws out_of_range.
  EXPECT_THROW((void)text.attributesAtIndex(0), std::out_of_range);

  text.appendAttributedString(NSAttributedString("10", offset(0)));
  text.appendAttributedString(NSAttributedString("", offset(9)));  // adds no run
  // This text and the next both carry offset(5), so they merge. The result is two runs: "10" over
  // [0, 2) and "-3µV" over [2, 6).
  text.appendAttributedString(NSAttributedString("-3", offset(5)));
  text.appendAttributedString(NSAttributedString("µV", offset(5)));
  EXPECT_EQ(text.string(), "10-3µV");
  // "µ" is one UTF-16 unit but two UTF-8 bytes, so length() is 6 although string() holds 7 bytes.
  EXPECT_EQ(text.length(), 6U) << "UTF-16 units, not bytes";

  ASSERT_EQ(text.runs().size(), 2U);
  NSRange run;
  // The range out-parameter receives the whole run that contains the index, not just the index
  // itself.
  EXPECT_TRUE(AppKit::attributesEqual(text.attributesAtIndex(1, &run), offset(0)));
  EXPECT_EQ(run, Foundation::NSMakeRange(0, 2));
  EXPECT_TRUE(AppKit::attributesEqual(text.attributesAtIndex(5, &run), offset(5)));
  EXPECT_EQ(run, Foundation::NSMakeRange(2, 4));
  // Index 6 equals the length, so it is one past the last unit and throws.
  EXPECT_THROW((void)text.attributesAtIndex(6), std::out_of_range);
}

TEST(NSAttributedStringTest, CountsCharactersBeyondTheBasicPlaneTwice) {
  // The emoji lies outside the basic plane and takes a surrogate pair. That makes the length 1 + 2
  // + 1 = 4, and index 3 is "b".
  const NSAttributedString text("a😀b", offset(1));
  EXPECT_EQ(text.length(), 4U);
  NSRange run;
  (void)text.attributesAtIndex(3, &run);
  EXPECT_EQ(run, Foundation::NSMakeRange(0, 4));
}

// Appending the string to itself must use its contents from before the append. The result is runs
// ab(1), c(2), ab(1), c(2). The middle neighbours differ and do not merge, so the last run is [5,
// 6).
TEST(NSAttributedStringTest, AStringCanBeAppendedToItself) {
  NSMutableAttributedString text("ab", offset(1));
  text.appendAttributedString(NSAttributedString("c", offset(2)));
  text.appendAttributedString(text);
  EXPECT_EQ(text.string(), "abcabc");
  ASSERT_EQ(text.runs().size(), 4U);
  EXPECT_EQ(text.runs()[3].range, Foundation::NSMakeRange(5, 1));
}

// sRGB (1, 0, 0, 1) equals the named red by value. Blue differs in one value, and offset(0) has
// other keys altogether.
TEST(NSAttributedStringTest, AttributesCompareByValue) {
  const NSAttributes red{{std::string(AppKit::NSForegroundColorAttributeName), AppKit::NSColor::redColor()},
                         {std::string(AppKit::NSFontAttributeName), NSFont::systemFontOfSize(10)}};
  const NSAttributes alsoRed{
      {std::string(AppKit::NSForegroundColorAttributeName), AppKit::NSColor::colorWithSRGBRed(1, 0, 0, 1)},
      {std::string(AppKit::NSFontAttributeName), NSFont::systemFontOfSize(10)}};
  const NSAttributes blue{{std::string(AppKit::NSForegroundColorAttributeName), AppKit::NSColor::blueColor()},
                          {std::string(AppKit::NSFontAttributeName), NSFont::systemFontOfSize(10)}};
  EXPECT_TRUE(AppKit::attributesEqual(red, alsoRed));
  EXPECT_FALSE(AppKit::attributesEqual(red, blue));
  EXPECT_FALSE(AppKit::attributesEqual(red, offset(0)));
}

}  // namespace
