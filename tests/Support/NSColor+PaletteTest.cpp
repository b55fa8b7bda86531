/*
 * Holds the generated NSColor constructors against the palette file and against Color cases. A
 * table built from ColorCases.def pairs each constructor with its name, and compile-time concepts
 * check which constructors exist and which do not. Three tests compare the colours each
 * constructor builds. The table's order must follow the palette rows, since the first test walks
 * both by index. Every constructor is tried over the same alphas, including values outside zero to
 * one and infinity, and NaN is checked apart.
 */
#include "Support/NSColor.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Support/Color.hpp"
#include "tests/Support/PaletteData.hpp"

namespace {

using Support::Color;
using Support::NSColor;

// Every constructor of the family, in the order of its table, with the name it answers to.
struct Constructor {
  std::string_view name;
  AppKit::NSColorPtr (*make)(double);
};
// Each X-macro entry in ColorCases.def expands to a name string and the address of
// NSColor::<name>Color, so palette rows and extra rows both land here in file order.
const std::vector<Constructor> kConstructors = {
#define TESK_COLOR_PALETTE(name, red, green, blue) {#name, &NSColor::name##Color},
#define TESK_COLOR_EXTRA(name, red, green, blue) {#name, &NSColor::name##Color},
#include "Support/ColorCases.def"
};

// Each concept is satisfied only when the named static call compiles, so the static_asserts below
// check at compile time which constructors the family has and lacks.
template <class T>
concept HasCustomColor = requires { T::customColor(1.0); };
template <class T>
concept HasMacOsBlackColor = requires { T::macOsBlackColor(1.0); };
template <class T>
concept HasMacOsLabelColorColor = requires { T::macOsLabelColorColor(1.0); };
// Names that already hold Color, or that carry accented letters, must still yield a constructor of
// their own.
template <class T>
concept HasNamesWithColorInside = requires {
  T::greenColorWheelX11GreenColor(1.0);
  T::jawadChickenColorHTMLCSSKhakiColor(1.0);
  T::caféAuLaitColor(1.0);
  T::halayàúbeColor(1.0);
  T::tennéColor(1.0);
};
static_assert(!HasCustomColor<NSColor>, "no constructor for custom");
static_assert(!HasMacOsBlackColor<NSColor> && !HasMacOsLabelColorColor<NSColor>, "none for system cases");
static_assert(HasNamesWithColorInside<NSColor>);

// The tests expect each alpha to come back as given, so negative, above-one and infinite values
// are included to show none is clamped.
const std::vector<double> kAlphas = {0.0, 0.5, 1.0, 3.0, -1.0, std::numeric_limits<double>::infinity()};

TEST(NSColorPaletteTest, EveryConstructorIsItsPaletteRow) {
  const auto rows = PaletteData::rows();
  // The count is pinned, so losing rows from both the table and the file at once still fails,
  // which the size comparison alone would miss.
  ASSERT_EQ(kConstructors.size(), 1501u);
  ASSERT_EQ(rows.size(), kConstructors.size());
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const auto& row = rows[index];
    const auto& constructor = kConstructors[index];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(constructor.name, row.name);
    for (const double alpha : kAlphas) {
      const auto color = constructor.make(alpha);
      ASSERT_NE(color, nullptr);
      // Channels are scaled as byte/255, so a row value of 255 gives exactly 1.0 and 0 gives 0.0.
      EXPECT_EQ(*color, *AppKit::NSColor::colorWithSRGBRed(row.red / 255.0, row.green / 255.0, row.blue / 255.0,
                                                             alpha));
      EXPECT_EQ(color->alphaComponent(), alpha);
    }
    // NaN never compares equal, so it is checked with isnan outside the alpha loop.
    EXPECT_TRUE(std::isnan(constructor.make(std::nan(""))->alphaComponent()));
  }
}

TEST(NSColorPaletteTest, EachPaletteConstructorEqualsNsColorOfItsCase) {
  const auto names = Color::caseNames();
  std::size_t matched = 0;
  for (const auto& [name, make] : kConstructors) {
    SCOPED_TRACE(name);
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
      EXPECT_TRUE(name == "lightBrown" || name == "vividTangelo") << "only these two have no case";
      continue;
    }
    // The position in caseNames is cast to Color::Case, which holds only while caseNames lists the
    // cases in enumeration order.
    const auto colorCase = static_cast<Color::Case>(found - names.begin());
    for (const double alpha : kAlphas) {
      EXPECT_EQ(*make(alpha), *Color::fromCase(colorCase, alpha)->nsColor());
    }
    ++matched;
  }
  // Every palette case must be reached by some constructor; the two extras are not counted.
  EXPECT_EQ(matched, Color::paletteCaseCount);
}

TEST(NSColorPaletteTest, TellingConstructors) {
  const auto srgb = [](int red, int green, int blue, double alpha) {
    return AppKit::NSColor::colorWithSRGBRed(red / 255.0, green / 255.0, blue / 255.0, alpha);
  };
  EXPECT_EQ(*NSColor::acidGreenColor(0.5), *srgb(176, 191, 26, 0.5));
  EXPECT_EQ(*NSColor::acidGreenColor(0.5), *Color::acidGreen(0.5).nsColor());
  EXPECT_EQ(*NSColor::lightBrownColor(1), *srgb(181, 101, 29, 1));
  EXPECT_EQ(*NSColor::vividTangeloColor(1), *srgb(240, 116, 39, 1));
  EXPECT_EQ(*NSColor::blueA100Color(1), *srgb(130, 177, 255, 1));
  EXPECT_EQ(*NSColor::burgundyColor(1), *srgb(128, 0, 32, 1));
  // Two constructor names may share one colour: navy and navyBlue must build equal colours.
  EXPECT_EQ(*NSColor::navyColor(1), *NSColor::navyBlueColor(1));
  EXPECT_EQ(NSColor::zompColor(0)->alphaComponent(), 0.0);
  EXPECT_EQ(NSColor::zompColor(3)->alphaComponent(), 3.0);
  // The argumentless call must still resolve to the platform's class colour, not to a palette
  // constructor.
  EXPECT_EQ(NSColor::redColor(), AppKit::NSColor::redColor()) << "the class colours stay reachable";
}

}  // namespace
