/*
 * Tests the Color value type: its ordered case names, the named constructors expanded from
 * ColorCases.def, descriptions and stream output, alpha handling, fromCase, and conversion to
 * platform NSColor objects. The case list is checked against two separate sources, the palette
 * rows from PaletteData and a documented text list, so the generated table cannot drift from
 * either without a failure. Position 0 is custom, system cases sit below
 * Color::firstPalettePosition and palette cases follow, and several tests branch on that boundary.
 * The shared kNamedConstructors, kOddAlphas and same() let each test sweep every case and every
 * awkward alpha.
 */
#include "Support/Color.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/AppKit/NSColor.hpp"

#include "tests/Support/PaletteData.hpp"

namespace {

using Support::Color;
using Case = Color::Case;

// Used in kOddAlphas and as custom components; NaN never equals itself, so checks on it go through
// same() or std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Alphas that must pass through unchanged: nothing checks or clamps them.
const std::vector<double> kOddAlphas = {0.0, 0.3, 1.0, 2.5, -0.1, kInfinity, -kInfinity, kNaN};

// Same double, NaN included.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Every named constructor of a case that carries only an alpha, with the case it must make.
struct NamedConstructor {
  // A static constructor such as Color::navy, taking only the alpha.
  Color (*make)(double);
  Case expected;
};
// Both macros turn each ColorCases.def entry into its constructor and case, so the vector follows
// the .def order; custom is not listed, so entry i must be the case at position i + 1, 1513
// entries against 1514 names.
const std::vector<NamedConstructor> kNamedConstructors = {
#define TESK_COLOR_SYSTEM(name) {&Color::name, Case::name},
#define TESK_COLOR_PALETTE(name, red, green, blue) {&Color::name, Case::name},
#include "Support/ColorCases.def"
};

// Fifteen names are checked by hand, then every palette row is matched to its position.
TEST(ColorTest, CaseListMatchesThePaletteDataInOrder) {
  const auto names = Color::caseNames();
  const std::vector<std::string_view> head = {
      "custom",           "macOsBlack",        "macOsRed",          "macOsBlue",      "macOsGreen",
      "macOsWhite",       "macOsSystemBlue",   "macOsSystemGreen",  "macOsSystemYellow",
      "macOsSystemOrange", "macOsSystemRed",   "macOsGray",         "macOsDarkGray",  "macOsLightGray",
      "macOsLabelColor"};
  // 1514 names: the 15 written out in head plus the 1499 indexed palette rows counted below.
  ASSERT_EQ(names.size(), 1514u);
  for (std::size_t position = 0; position < head.size(); ++position) {
    EXPECT_EQ(names[position], head[position]);
  }

  const auto rows = PaletteData::rows();
  // 1501 rows, of which two have an empty index: names the palette data holds that Color has no
  // case for.
  ASSERT_EQ(rows.size(), 1501u);
  std::size_t paletteRows = 0;
  for (const auto& row : rows) {
    // A row with no index must not appear anywhere in the case list.
    if (row.index.empty()) {
      EXPECT_EQ(std::find(names.begin(), names.end(), row.name), names.end()) << row.name << " is not a case";
      continue;
    }
    SCOPED_TRACE(row.name);
    // The index is text; std::stoul throws on a non-numeric one, which fails the test.
    const auto position = std::stoul(row.index);
    // Palette rows must be contiguous and in file order: the n-th indexed row sits at
    // firstPalettePosition + n.
    EXPECT_EQ(position, Color::firstPalettePosition + paletteRows);
    // ASSERT rather than EXPECT, so names[position] is never read out of range.
    ASSERT_LT(position, names.size());
    EXPECT_EQ(names[position], row.name);
    ++paletteRows;
  }
  EXPECT_EQ(paletteRows, 1499u);
  // A set drops duplicates, so any repeated name shrinks it below 1514.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 1514u) << "names are distinct";
}

// The generated table against the case list as documented, written down apart from the palette data
// it was generated from: "<position of the line's first name>: <names>", one line per ten names.
TEST(ColorTest, CaseNamesAreTheDocumentedListInOrder) {
  // TESK_TEST_DATA names the test data directory the list is read from.
  std::ifstream in(std::string(TESK_TEST_DATA) + "/ColorCases/caseNames.txt");
  ASSERT_TRUE(in);
  std::vector<std::string> documented;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string position;
    // The first word is a label equal to the count of names read so far, so with ten names per
    // line the third line must start with "20:"; a line of another length shifts every later
    // label.
    words >> position;
    EXPECT_EQ(position, std::to_string(documented.size()) + ":");
    // The rest of the line is names split on whitespace, so no name may contain a space.
    for (std::string name; words >> name;) documented.push_back(name);
  }
  const auto names = Color::caseNames();
  // Sizes are asserted first so the loop never reads past the end of documented.
  ASSERT_EQ(documented.size(), names.size());
  for (std::size_t position = 0; position < names.size(); ++position) {
    EXPECT_EQ(names[position], documented[position]) << "at " << position;
  }
}

// Every name must be ASCII letters and digits only, except exactly the four in accented, and no
// name may be longer than 35 bytes.
TEST(ColorTest, NamesAreAsciiButFourComposedAccents) {
  // Non-ASCII bytes are written as escapes so the expectation does not depend on the source file's
  // encoding; a literal is split wherever the next letter would otherwise be read as another hex
  // digit, as with "AuLait" and "be".
  const std::set<std::string_view> accented = {"caf\xC3\xA9" "AuLait", "caf\xC3\xA9Noir",
                                               "halay\xC3\xA0\xC3\xBA" "be", "tenn\xC3\xA9"};
  std::set<std::string_view> found;
  std::size_t longest = 0;
  for (const auto name : Color::caseNames()) {
    longest = std::max(longest, name.size());
    // The test is per byte, so any byte of a multi-byte character fails it and sends the whole
    // name to found.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (!ascii) {
      found.insert(name);
    }
  }
  EXPECT_EQ(found, accented);
  // Measured in bytes; 35 is the length of internationalOrangeGoldenGateBridge, itself an ASCII
  // name.
  EXPECT_EQ(longest, 35u);
  EXPECT_EQ(Color::caféAuLait(1).description().size(), 11u);  // 10 characters, é in two bytes
  EXPECT_EQ(Color::halayàúbe(1).description(), "halay\xC3\xA0\xC3\xBA" "be");
  EXPECT_EQ(Color::tenné(1).description(), "tenn\xC3\xA9");
}

// Only palette cases and five system cases, macOsBlack, macOsWhite, macOsGray, macOsDarkGray and
// macOsLightGray, describe themselves by name; custom and the other system cases give the
// placeholder text, whatever their alpha.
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
    // operator<< must write exactly the text description() returns.
    printed << example.color;
    EXPECT_EQ(printed.str(), example.text);
  }
}

// Constructor i must make the case at position i + 1, for custom at 0 has no named constructor,
// and must keep any alpha exactly, NaN and infinities included.
TEST(ColorTest, EveryNamedConstructorMakesItsOwnCaseWithItsAlpha) {
  ASSERT_EQ(kNamedConstructors.size(), 1513u);
  const auto names = Color::caseNames();
  for (std::size_t i = 0; i < kNamedConstructors.size(); ++i) {
    const auto [make, expected] = kNamedConstructors[i];
    // The trace names the case by position, so a failing entry shows which constructor it is.
    SCOPED_TRACE(names[i + 1]);
    for (const double alpha : kOddAlphas) {
      const Color color = make(alpha);
      EXPECT_EQ(color.caseValue(), expected);
      EXPECT_EQ(color.position(), i + 1);
      // same() because a NaN alpha must come back as NaN, which == would reject.
      EXPECT_TRUE(same(color.alphaValue(), alpha));
      // Only custom carries components; every named case reports none.
      EXPECT_FALSE(color.components().has_value());
    }
    // Only palette cases are checked for naming themselves, since some system cases describe as
    // placeholder text.
    const bool palette = i + 1 >= Color::firstPalettePosition;
    if (palette) {
      EXPECT_EQ(make(0.1).description(), names[i + 1]) << "a palette case reads as its own name";
      // The alpha never enters the description.
      EXPECT_EQ(make(0.1).description(), make(0.9).description());
    }
  }
}

// Components out of range, NaN or infinite are stored as given, and the fourth argument is also
// what alphaValue() returns.
TEST(ColorTest, CustomKeepsItsComponentsUnchanged) {
  const Color color = Color::custom(1.2, -0.1, kNaN, kInfinity);
  EXPECT_EQ(color.caseValue(), Case::custom);
  EXPECT_EQ(color.position(), 0u);
  const auto components = color.components();
  ASSERT_TRUE(components.has_value());
  // Exact equality holds because nothing is computed from the arguments.
  EXPECT_EQ(components->red, 1.2);
  EXPECT_EQ(components->green, -0.1);
  EXPECT_TRUE(std::isnan(components->blue));
  EXPECT_EQ(components->alpha, kInfinity);
  EXPECT_EQ(color.alphaValue(), kInfinity);
}

// alpha() returns a new Color of the same case: palette cases take the new alpha as given, while
// system cases always come back with alpha 1, even for NaN or an infinity.
TEST(ColorTest, AlphaReplacesPaletteAlphaAndFixesSystemAlphaAtOne) {
  for (const auto& [make, expected] : kNamedConstructors) {
    SCOPED_TRACE(Color::caseName(expected));
    const Color original = make(1);
    // A case counts as system purely by its position lying below firstPalettePosition.
    const bool system = original.position() < Color::firstPalettePosition;
    for (const double alpha : kOddAlphas) {
      const Color changed = original.alpha(alpha);
      EXPECT_EQ(changed.caseValue(), expected);
      EXPECT_TRUE(same(changed.alphaValue(), system ? 1.0 : alpha));
    }
    // Starting from 0.2 shows the alpha is replaced rather than combined: a palette case gives
    // 0.7, not 0.14, and a system case gives 1.
    EXPECT_EQ(make(0.2).alpha(0.7).alphaValue(), system ? 1.0 : 0.7);
    EXPECT_EQ(original.alphaValue(), 1.0) << "the value it is called on is unchanged";
  }
}

// On custom, alpha() replaces only the alpha component; red, green and blue stay, and the original
// keeps its own alpha of 1.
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

// fromCase refuses custom, which needs components, and any value past the last case; every
// position from 1 to caseCount - 1 must give that case with the alpha passed.
TEST(ColorTest, FromCaseMakesEveryCaseButCustom) {
  EXPECT_FALSE(Color::fromCase(Case::custom, 1).has_value());
  // 1514 is one past the last position and 0xFFFF far beyond it; both must give nullopt rather
  // than index the name table.
  EXPECT_FALSE(Color::fromCase(static_cast<Case>(1514), 1).has_value());
  EXPECT_FALSE(Color::fromCase(static_cast<Case>(0xFFFF), 1).has_value());
  // An out-of-range case has an empty name rather than causing a failure.
  EXPECT_EQ(Color::caseName(static_cast<Case>(1514)), "");
  for (std::size_t position = 1; position < Color::caseCount; ++position) {
    const auto color = Color::fromCase(static_cast<Case>(position), 0.5);
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->position(), position);
    EXPECT_EQ(color->alphaValue(), 0.5);
  }
}

// The sRGB colour of three bytes as k/255 and an alpha, checked component by component.
void expectSRGB(const AppKit::NSColor& color, int red, int green, int blue, double alpha) {
  // Components are compared exactly, so the conversion must yield exactly byte / 255.0;
  // multiplying by a rounded 1/255 could differ in the last bit.
  EXPECT_EQ(color.colorSpace(), AppKit::NSColor::ColorSpace::sRGB);
  EXPECT_EQ(color.redComponent(), red / 255.0);
  EXPECT_EQ(color.greenComponent(), green / 255.0);
  EXPECT_EQ(color.blueComponent(), blue / 255.0);
  // same() lets a NaN alpha pass through the check.
  EXPECT_TRUE(same(color.alphaComponent(), alpha));
}

// Rows cover names with accents, long compound names, two names with identical bytes
// (amaranthDeepPurple and amaranthPurple), components at 0 and 255, and the whole blue family.
TEST(ColorTest, NsColorOfTellingRowsAndTheBlueFamily) {
  struct Row {
    Color (*make)(double);
    std::string_view name;
    int red, green, blue;
  };
  const Row rows[] = {
      {&Color::acidGreen, "acidGreen", 176, 191, 26},
      {&Color::aero, "aero", 124, 185, 232},
      {&Color::aeroBlue, "aeroBlue", 201, 255, 229},
      {&Color::amaranthDeepPurple, "amaranthDeepPurple", 171, 39, 79},
      {&Color::amaranthPurple, "amaranthPurple", 171, 39, 79},
      {&Color::bittersweetShimmer, "bittersweetShimmer", 191, 79, 81},
      {&Color::bulgarianRose, "bulgarianRose", 72, 6, 7},
      {&Color::burgundy, "burgundy", 128, 0, 32},
      {&Color::caféAuLait, "caféAuLait", 166, 123, 91},
      {&Color::caféNoir, "caféNoir", 75, 54, 33},
      {&Color::ceruleanFrost, "ceruleanFrost", 109, 155, 195},
      {&Color::greenColorWheelX11Green, "greenColorWheelX11Green", 0, 255, 0},
      {&Color::halayàúbe, "halayàúbe", 102, 55, 84},
      {&Color::internationalOrangeGoldenGateBridge, "internationalOrangeGoldenGateBridge", 192, 54, 44},
      {&Color::jawadChickenColorHTMLCSSKhaki, "jawadChickenColorHTMLCSSKhaki", 195, 176, 145},
      {&Color::navy, "navy", 0, 0, 128},
      {&Color::richBlack, "richBlack", 0, 64, 64},
      {&Color::safetyOrangeBlazeOrange, "safetyOrangeBlazeOrange", 255, 103, 0},
      {&Color::smokyBlack, "smokyBlack", 16, 12, 8},
      {&Color::tenné, "tenné", 205, 87, 0},
      {&Color::whiteSmoke, "whiteSmoke", 245, 245, 245},
      {&Color::zomp, "zomp", 57, 167, 142},
      {&Color::blue100, "blue100", 187, 222, 251},
      {&Color::blue200, "blue200", 144, 202, 249},
      {&Color::blue300, "blue300", 100, 181, 246},
      {&Color::blue400, "blue400", 66, 165, 245},
      {&Color::blue50, "blue50", 227, 242, 253},
      {&Color::blue500, "blue500", 33, 150, 243},
      {&Color::blue600, "blue600", 30, 136, 229},
      {&Color::blue700, "blue700", 25, 118, 210},
      {&Color::blue800, "blue800", 21, 101, 192},
      {&Color::blue900, "blue900", 13, 71, 161},
      {&Color::blueA100, "blueA100", 130, 177, 255},
      {&Color::blueA200, "blueA200", 68, 138, 255},
      {&Color::blueA400, "blueA400", 41, 121, 255},
      {&Color::blueA700, "blueA700", 41, 98, 255},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.make(1).description(), row.name);
    // Alpha 0.5 checks that the constructor's alpha reaches the sRGB colour unchanged.
    expectSRGB(*row.make(0.5).nsColor(), row.red, row.green, row.blue, 0.5);
  }
  // The blue shades follow each other in this order, 100 to 400, then 50, 500 to 900 and the A-shades.
  EXPECT_EQ(Color::blue50(1).position(), Color::blue400(1).position() + 1);
  // blue100 to blue400, blue50, blue500 to blue900 and four A-shades make 14 cases, so blueA700
  // lies 13 positions after blue100.
  EXPECT_EQ(Color::blueA700(1).position(), Color::blue100(1).position() + 13);
  // Byte 255 must map to exactly 1.0 and byte 0 to exactly 0.0.
  EXPECT_EQ(Color::aeroBlue(1).nsColor()->greenComponent(), 1.0);
  EXPECT_EQ(Color::tenné(1).nsColor()->blueComponent(), 0.0);
}

// Every indexed palette row must convert through fromCase to its own three bytes, for each odd
// alpha.
TEST(ColorTest, NsColorOfEveryPaletteCaseIsItsRowWithTheAlphaUnchanged) {
  std::set<std::tuple<double, double, double>> distinct;
  for (const auto& row : PaletteData::rows()) {
    if (row.index.empty()) {
      continue;
    }
    SCOPED_TRACE(row.name);
    const auto position = std::stoul(row.index);
    ASSERT_LT(position, Color::caseCount);
    for (const double alpha : kOddAlphas) {
      // Dereferencing the optional relies on palette positions being neither 0 nor at or past
      // caseCount.
      const auto color = Color::fromCase(static_cast<Case>(position), alpha)->nsColor();
      ASSERT_NE(color, nullptr);
      expectSRGB(*color, row.red, row.green, row.blue, alpha);
    }
    const auto color = Color::fromCase(static_cast<Case>(position), 1)->nsColor();
    // Only the RGB triple at alpha 1 is collected, so cases differing only in alpha do not add
    // entries.
    distinct.emplace(color->redComponent(), color->greenComponent(), color->blueComponent());
  }
  // 1499 palette cases but 1361 distinct triples: 138 cases repeat a colour already seen under
  // another name.
  EXPECT_EQ(distinct.size(), 1361u);
  // NSColor equality compares colour values, not names: navy and navyBlue are equal, while the
  // same case at another alpha is not.
  EXPECT_EQ(*Color::navy(1).nsColor(), *Color::navyBlue(1).nsColor());
  EXPECT_EQ(*Color::aqua(1).nsColor(), *Color::spanishSkyBlue(1).nsColor());
  EXPECT_NE(*Color::navy(1).nsColor(), *Color::navy(0.5).nsColor());
}

// Lightness is the plain sum of red, green and blue; in each listed family the A100 shade must sum
// higher than the A200.
TEST(ColorTest, EveryA100IsLighterThanItsA200) {
  const std::string_view families[] = {"amber", "blue", "cyan", "deepOrange", "deepPurple", "green",
                                       "indigo", "lightBlue", "lightGreen", "lime", "orange", "pink",
                                       "purple", "red", "teal", "yellow"};
  const auto names = Color::caseNames();
  const auto lightness = [&](const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    // A missing name records a failure and scores 0.0, so the comparison still runs for the other
    // families.
    EXPECT_NE(found, names.end()) << name;
    if (found == names.end()) {
      return 0.0;
    }
    // The iterator distance is the position, which is also the Case value, as every fromCase call
    // here assumes.
    const auto color = Color::fromCase(static_cast<Case>(found - names.begin()), 1)->nsColor();
    return color->redComponent() + color->greenComponent() + color->blueComponent();
  };
  for (const auto family : families) {
    SCOPED_TRACE(family);
    EXPECT_GT(lightness(std::string(family) + "A100"), lightness(std::string(family) + "A200"));
  }
}

// Each system case must hand back the platform's class colour object itself, compared as pointers,
// so the alpha given to its constructor is not applied.
TEST(ColorTest, NsColorOfSystemCasesIsTheClassColourWithItsOwnAlpha) {
  using AppKit::NSColor;
  struct Example {
    Color (*make)(double);
    AppKit::NSColorPtr (*classColor)();
  };
  const Example examples[] = {
      {&Color::macOsBlack, &NSColor::blackColor},
      {&Color::macOsRed, &NSColor::redColor},
      {&Color::macOsBlue, &NSColor::blueColor},
      {&Color::macOsGreen, &NSColor::greenColor},
      {&Color::macOsWhite, &NSColor::whiteColor},
      {&Color::macOsSystemBlue, &NSColor::systemBlueColor},
      {&Color::macOsSystemGreen, &NSColor::systemGreenColor},
      {&Color::macOsSystemYellow, &NSColor::systemYellowColor},
      {&Color::macOsSystemOrange, &NSColor::systemOrangeColor},
      {&Color::macOsSystemRed, &NSColor::systemRedColor},
      {&Color::macOsGray, &NSColor::grayColor},
      {&Color::macOsDarkGray, &NSColor::darkGrayColor},
      {&Color::macOsLightGray, &NSColor::lightGrayColor},
      {&Color::macOsLabelColor, &NSColor::labelColor},
  };
  for (const auto& [make, classColor] : examples) {
    const Color color = make(0.2);
    SCOPED_TRACE(Color::caseName(color.caseValue()));
    const auto expected = classColor();
    EXPECT_EQ(color.nsColor(), expected) << "the platform's own object";
    EXPECT_EQ(color.nsColor()->alphaComponent(), expected->alphaComponent()) << "0.2 is not applied";
  }
  // macOsRed made at 0.2 reports the class colour's alpha of 1.
  EXPECT_EQ(Color::macOsRed(0.2).nsColor()->alphaComponent(), 1.0);
}

// custom converts to a calibrated-RGB colour with components passed through unclamped, unlike
// palette cases, which convert to sRGB.
TEST(ColorTest, NsColorOfCustomIsCalibratedAndUnclamped) {
  const auto color = Color::custom(1.2, -0.1, 0.5, 1).nsColor();
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(*color, *AppKit::NSColor::colorWithCalibratedRed(1.2, -0.1, 0.5, 1));
  EXPECT_EQ(color->colorSpace(), AppKit::NSColor::ColorSpace::calibratedRGB);
  EXPECT_EQ(color->redComponent(), 1.2);
  EXPECT_EQ(color->greenComponent(), -0.1);
  // A NaN alpha set through alpha() reaches the platform colour unchanged, with the components
  // kept.
  const auto faded = Color::custom(0.2, 0.4, 0.6, 1).alpha(kNaN).nsColor();
  EXPECT_EQ(faded->blueComponent(), 0.6);
  EXPECT_TRUE(std::isnan(faded->alphaComponent()));
}

}  // namespace
