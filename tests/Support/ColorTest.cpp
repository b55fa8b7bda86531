#include "Support/Color.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Support/PaletteData.hpp"

namespace {

using Support::Color;
using Case = Color::Case;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Alphas that must pass through unchanged: nothing checks or clamps them.
const std::vector<double> kOddAlphas = {0.0, 0.3, 1.0, 2.5, -0.1, kInfinity, -kInfinity, kNaN};

// Same double, NaN included.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Every named constructor of a case that carries only an alpha, with the case it must make.
struct NamedConstructor {
  Color (*make)(double);
  Case expected;
};
const std::vector<NamedConstructor> kNamedConstructors = {
#define TESK_COLOR_SYSTEM(name) {&Color::name, Case::name},
#define TESK_COLOR_PALETTE(name, red, green, blue) {&Color::name, Case::name},
#include "Support/ColorCases.def"
};

TEST(ColorTest, CaseListMatchesThePaletteDataInOrder) {
  const auto names = Color::caseNames();
  const std::vector<std::string_view> head = {
      "custom",           "macOsBlack",        "macOsRed",          "macOsBlue",      "macOsGreen",
      "macOsWhite",       "macOsSystemBlue",   "macOsSystemGreen",  "macOsSystemYellow",
      "macOsSystemOrange", "macOsSystemRed",   "macOsGray",         "macOsDarkGray",  "macOsLightGray",
      "macOsLabelColor"};
  ASSERT_EQ(names.size(), 1514u);
  for (std::size_t position = 0; position < head.size(); ++position) {
    EXPECT_EQ(names[position], head[position]);
  }

  const auto rows = PaletteData::rows();
  ASSERT_EQ(rows.size(), 1501u);
  std::size_t paletteRows = 0;
  for (const auto& row : rows) {
    if (row.index.empty()) {
      EXPECT_EQ(std::find(names.begin(), names.end(), row.name), names.end()) << row.name << " is not a case";
      continue;
    }
    SCOPED_TRACE(row.name);
    const auto position = std::stoul(row.index);
    EXPECT_EQ(position, Color::firstPalettePosition + paletteRows);
    ASSERT_LT(position, names.size());
    EXPECT_EQ(names[position], row.name);
    ++paletteRows;
  }
  EXPECT_EQ(paletteRows, 1499u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 1514u) << "names are distinct";
}

TEST(ColorTest, NamesAreAsciiButFourComposedAccents) {
  const std::set<std::string_view> accented = {"caf\xC3\xA9" "AuLait", "caf\xC3\xA9Noir",
                                               "halay\xC3\xA0\xC3\xBA" "be", "tenn\xC3\xA9"};
  std::set<std::string_view> found;
  std::size_t longest = 0;
  for (const auto name : Color::caseNames()) {
    longest = std::max(longest, name.size());
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (!ascii) {
      found.insert(name);
    }
  }
  EXPECT_EQ(found, accented);
  EXPECT_EQ(longest, 35u);
  EXPECT_EQ(Color::caféAuLait(1).description().size(), 11u);  // 10 characters, é in two bytes
  EXPECT_EQ(Color::halayàúbe(1).description(), "halay\xC3\xA0\xC3\xBA" "be");
  EXPECT_EQ(Color::tenné(1).description(), "tenn\xC3\xA9");
}

TEST(ColorTest, DescriptionNamesPaletteAndFiveSystemCases) {
  struct Example {
    Color color;
    std::string_view text;
  };
  const Example examples[] = {
      {Color::custom(0.2, 0.4, 0.6, 1), "not implemented yet"},
      {Color::macOsBlack(1), "macOsBlack"},
      {Color::macOsRed(1), "not implemented yet"},
      {Color::macOsBlue(1), "not implemented yet"},
      {Color::macOsGreen(1), "not implemented yet"},
      {Color::macOsWhite(0.3), "macOsWhite"},
      {Color::macOsSystemBlue(1), "not implemented yet"},
      {Color::macOsSystemGreen(1), "not implemented yet"},
      {Color::macOsSystemYellow(1), "not implemented yet"},
      {Color::macOsSystemOrange(1), "not implemented yet"},
      {Color::macOsSystemRed(1), "not implemented yet"},
      {Color::macOsGray(1), "macOsGray"},
      {Color::macOsDarkGray(1), "macOsDarkGray"},
      {Color::macOsLightGray(1), "macOsLightGray"},
      {Color::macOsLabelColor(0.5), "not implemented yet"},
      {Color::acidGreen(1), "acidGreen"},
      {Color::navy(1), "navy"},
      {Color::navyBlue(1), "navyBlue"},
      {Color::blueA100(1), "blueA100"},
      {Color::blueA200(1), "blueA200"},
      {Color::bulgarianRose(1), "bulgarianRose"},
      {Color::burgundy(1), "burgundy"},
      {Color::bittersweetShimmer(1), "bittersweetShimmer"},
      {Color::ceruleanFrost(1), "ceruleanFrost"},
      {Color::internationalOrangeGoldenGateBridge(1), "internationalOrangeGoldenGateBridge"},
      {Color::zomp(1), "zomp"},
  };
  for (const auto& example : examples) {
    SCOPED_TRACE(example.text);
    EXPECT_EQ(example.color.description(), example.text);
    std::ostringstream printed;
    printed << example.color;
    EXPECT_EQ(printed.str(), example.text);
  }
}

TEST(ColorTest, EveryNamedConstructorMakesItsOwnCaseWithItsAlpha) {
  ASSERT_EQ(kNamedConstructors.size(), 1513u);
  const auto names = Color::caseNames();
  for (std::size_t i = 0; i < kNamedConstructors.size(); ++i) {
    const auto [make, expected] = kNamedConstructors[i];
    SCOPED_TRACE(names[i + 1]);
    for (const double alpha : kOddAlphas) {
      const Color color = make(alpha);
      EXPECT_EQ(color.caseValue(), expected);
      EXPECT_EQ(color.position(), i + 1);
      EXPECT_TRUE(same(color.alphaValue(), alpha));
      EXPECT_FALSE(color.components().has_value());
    }
    const bool palette = i + 1 >= Color::firstPalettePosition;
    if (palette) {
      EXPECT_EQ(make(0.1).description(), names[i + 1]) << "a palette case reads as its own name";
      EXPECT_EQ(make(0.1).description(), make(0.9).description());
    }
  }
}

TEST(ColorTest, CustomKeepsItsComponentsUnchanged) {
  const Color color = Color::custom(1.2, -0.1, kNaN, kInfinity);
  EXPECT_EQ(color.caseValue(), Case::custom);
  EXPECT_EQ(color.position(), 0u);
  const auto components = color.components();
  ASSERT_TRUE(components.has_value());
  EXPECT_EQ(components->red, 1.2);
  EXPECT_EQ(components->green, -0.1);
  EXPECT_TRUE(std::isnan(components->blue));
  EXPECT_EQ(components->alpha, kInfinity);
  EXPECT_EQ(color.alphaValue(), kInfinity);
}

TEST(ColorTest, AlphaReplacesPaletteAlphaAndFixesSystemAlphaAtOne) {
  for (const auto& [make, expected] : kNamedConstructors) {
    SCOPED_TRACE(Color::caseName(expected));
    const Color original = make(1);
    const bool system = original.position() < Color::firstPalettePosition;
    for (const double alpha : kOddAlphas) {
      const Color changed = original.alpha(alpha);
      EXPECT_EQ(changed.caseValue(), expected);
      EXPECT_TRUE(same(changed.alphaValue(), system ? 1.0 : alpha));
    }
    EXPECT_EQ(make(0.2).alpha(0.7).alphaValue(), system ? 1.0 : 0.7);
    EXPECT_EQ(original.alphaValue(), 1.0) << "the value it is called on is unchanged";
  }
}

TEST(ColorTest, AlphaOnCustomKeepsTheComponentsAndTakesTheAlpha) {
  const Color original = Color::custom(0.2, 0.4, 0.6, 1);
  const auto changed = original.alpha(0.25).components();
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->red, 0.2);
  EXPECT_EQ(changed->green, 0.4);
  EXPECT_EQ(changed->blue, 0.6);
  EXPECT_EQ(changed->alpha, 0.25);
  EXPECT_EQ(original.components()->alpha, 1.0);
}

TEST(ColorTest, FromCaseMakesEveryCaseButCustom) {
  EXPECT_FALSE(Color::fromCase(Case::custom, 1).has_value());
  EXPECT_FALSE(Color::fromCase(static_cast<Case>(1514), 1).has_value());
  EXPECT_FALSE(Color::fromCase(static_cast<Case>(0xFFFF), 1).has_value());
  EXPECT_EQ(Color::caseName(static_cast<Case>(1514)), "");
  for (std::size_t position = 1; position < Color::caseCount; ++position) {
    const auto color = Color::fromCase(static_cast<Case>(position), 0.5);
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->position(), position);
    EXPECT_EQ(color->alphaValue(), 0.5);
  }
}

}  // namespace
