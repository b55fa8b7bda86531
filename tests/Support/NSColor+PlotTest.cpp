/*
 * Checks the plotting helpers of NSColor: the line-plot colour set that stands in when no asset
 * catalogue is found, lookups by index or name that find nothing here, and the round trip through
 * asData and convert. Convert is fed missing, empty, foreign, truncated and byte-flipped archives,
 * and must either return null or a colour that archives again to an equal one. Seed archives are
 * read from files under the test data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Support/NSColor+Plot.hpp"
#include "Support/NSColor.hpp"

namespace {

using AppKit::NSColorPtr;
using Foundation::Data;
using Support::NSColor;

TEST(NSColorPlotTest, LinePlotColoursFallBackWithoutAnAssetCatalogue) {
  const auto colors = NSColor::getLinePlotColors();
  ASSERT_EQ(colors.size(), 9U);
  EXPECT_EQ(*colors[0], *AppKit::NSColor::colorWithSRGBRed(252 / 255.0, 40 / 255.0, 71 / 255.0, 1));
  // 252/255 is a repeating fraction, so the exact double is spelled out to pin the result of a
  // plain division.
  EXPECT_EQ(colors[0]->redComponent(), 0.9882352941176471);
  EXPECT_EQ(colors[1]->redComponent(), 1.0);  // Yellow-Orange: 255 is exactly 1
  EXPECT_EQ(colors[3]->redComponent(), 0.0);  // Caribbean Green: 0 is exactly 0
  EXPECT_EQ(*colors[8], *AppKit::NSColor::colorWithSRGBRed(1, 85 / 255.0, 163 / 255.0, 1));
  for (const auto& color : colors) {
    SCOPED_TRACE(color->description());
    EXPECT_EQ(color->colorSpace(), AppKit::NSColor::ColorSpace::sRGB);
    EXPECT_EQ(color->alphaComponent(), 1.0);
  }
}

TEST(NSColorPlotTest, NamedLookupsFindNothingOnLinux) {
  // Indices inside the nine-colour range, just past it, negative, and at both int64 extremes all
  // return null.
  for (const std::int64_t n :
       {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, std::int64_t{9},
        std::int64_t{10}, std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(NSColor::getLinePlotColor(n), nullptr);
  }
  EXPECT_EQ(NSColor::getColor("Crayola 1 Scarlet"), nullptr);
  EXPECT_EQ(NSColor::getColor(""), nullptr);
}

TEST(NSColorPlotTest, ArchivedColoursComeBackEqual) {
  auto colors = NSColor::getLinePlotColors();
  // The extra colours cover calibrated components outside 0 to 1, system and label colours, a
  // palette colour with alpha 0.5 and a catalogue colour with a non-ASCII name, each of which must
  // come back equal.
  colors.insert(colors.end(),
                {AppKit::NSColor::colorWithCalibratedRed(1.2, -0.1, 0.5, 1), AppKit::NSColor::blackColor(),
                 AppKit::NSColor::systemOrangeColor(), AppKit::NSColor::labelColor(), NSColor::acidGreenColor(0.5),
                 AppKit::NSColor::catalogColor("Farben", "\u00E9t\u00E9", AppKit::NSColor::blackColor())});
  for (const auto& color : colors) {
    SCOPED_TRACE(color->description());
    const Data data = NSColor::asData(*color);
    const auto back = NSColor::convert(data);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *color);
  }
}

TEST(NSColorPlotTest, ForeignOrDamagedDataGivesNone) {
  EXPECT_EQ(NSColor::convert(std::nullopt), nullptr);
  EXPECT_EQ(NSColor::convert(Data{}), nullptr);
  EXPECT_EQ(NSColor::convert(Foundation::dataFromString("not an archive at all")), nullptr);

  // A foreign object whose archive names the NSColorList class and holds an NSColorSpace integer
  // key, so it looks partly like a colour, must still be refused.
  struct NotAColor final : Foundation::NSSecureCoding {
    const Foundation::NSCodingClass& classForKeyedArchiver() const override {
      static const Foundation::NSCodingClass probe{"NSColorList", {"NSColorList", "NSObject"}, {}};
      return probe;
    }
    void encodeWithCoder(Foundation::NSCoder& coder) const override { coder.encodeInt64(1, "NSColorSpace"); }
  };
  EXPECT_EQ(NSColor::convert(Foundation::NSKeyedArchiver::archivedDataWithRootObject(NotAColor{}, true)), nullptr);

  const Data data = NSColor::asData(*NSColor::systemBlueColor());
  // Every strict prefix of a valid archive, from zero bytes up to one short of the whole, must be
  // refused.
  for (std::size_t size = 0; size + 1 < data.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(NSColor::convert(Data(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size))), nullptr);
  }
  // A damaged archive is refused, or read as a whole colour: one that archives again and reads back equal.
  Data flipped = data;
  std::size_t refused = 0;
  // Damage starts after the eight-byte header of the binary property list; each byte is XORed with
  // 0x5A and XORed again at the end of the loop, restoring it before the next position is tried.
  for (std::size_t at = 8; at < flipped.size(); ++at) {
    SCOPED_TRACE(at);
    flipped[at] ^= 0x5A;
    if (const auto color = NSColor::convert(flipped)) {
      const auto again = NSColor::convert(NSColor::asData(*color));
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(*again, *color);
    } else {
      ++refused;
    }
    flipped[at] ^= 0x5A;
  }
  // Most bytes of a binary property list are structure: damage there leaves no archive.
  EXPECT_GT(refused, (data.size() - 8) / 2);
}

// Reads a seed file as raw bytes; a missing file fails the check but still returns empty Data, so
// the test carries on to its own assertions.
Data seed(const std::string& name) {
  std::ifstream in(std::string(TESK_TEST_DATA) + "/NSColorConvert/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Data(std::istreambuf_iterator<char>(in), {});
}

TEST(NSColorPlotTest, ReadsTheArchivesInTheFuzzSeeds) {
  const auto color = NSColor::convert(seed("srgb.bplist"));
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->colorSpace(), AppKit::NSColor::ColorSpace::sRGB);
  // Colour names that are not UTF-8 or hold a NUL once came back as colours that did not archive again.
  EXPECT_EQ(NSColor::convert(seed("name-not-utf8.bplist")), nullptr);
  EXPECT_EQ(NSColor::convert(seed("name-with-nul.bplist")), nullptr);
}

}  // namespace
