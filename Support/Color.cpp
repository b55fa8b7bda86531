/*
 * Maps each Color case to its name, description and platform colour. The case names, the system
 * and palette row counts and the palette RGB rows all come from expanding ColorCases.def under
 * different macro definitions. Static asserts tie these counts and positions to the header's
 * constants. Custom sits at position 0, the system cases from 1, and the palette cases from
 * firstPalettePosition. The system table is indexed by position minus 1, the palette table by
 * position minus firstPalettePosition.
 */
#include "Support/Color.hpp"

#include <array>
#include <ostream>

#include "Support/NSColor+Palette.hpp"

namespace Support {
namespace {

using Case = Color::Case;

// One name per row of the .def file, in row order; the asserts below check that the counts and the
// first and last positions agree with the case enum.
constexpr std::array<std::string_view, Color::caseCount> kCaseNames = {
#define TESK_COLOR_CUSTOM(name) #name,
#define TESK_COLOR_SYSTEM(name) #name,
#define TESK_COLOR_PALETTE(name, red, green, blue) #name,
#include "Support/ColorCases.def"
};

// Counts rows by expanding each system row to +1, and the next count does the same for palette
// rows.
constexpr std::size_t kSystemRowCount = 0
#define TESK_COLOR_SYSTEM(name) +1
#include "Support/ColorCases.def"
    ;
constexpr std::size_t kPaletteRowCount = 0
#define TESK_COLOR_PALETTE(name, red, green, blue) +1
#include "Support/ColorCases.def"
    ;
static_assert(kSystemRowCount == Color::systemCaseCount);
static_assert(kPaletteRowCount == Color::paletteCaseCount);
// Custom, the system rows and the palette rows together account for every case.
static_assert(1 + kSystemRowCount + kPaletteRowCount == Color::caseCount);
static_assert(static_cast<std::size_t>(Case::zomp) + 1 == Color::caseCount, "zomp is the last case");
static_assert(static_cast<std::size_t>(Case::acidGreen) == Color::firstPalettePosition);

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The palette rows, indexed by position - firstPalettePosition.
constexpr std::array<Rgb, Color::paletteCaseCount> kPaletteRows = {{
#define TESK_COLOR_PALETTE(name, red, green, blue) {red, green, blue},
#include "Support/ColorCases.def"
}};

struct SystemColor {
  Case colorCase;
  AppKit::NSColorPtr (*classColor)();
  bool describedByName;  // the others read "not implemented yet"
};

// The system cases in declaration order with the platform class colour each stands for.
constexpr std::array<SystemColor, Color::systemCaseCount> kSystemColors = {{
    {Case::macOsBlack, &AppKit::NSColor::blackColor, true},
    {Case::macOsRed, &AppKit::NSColor::redColor, false},
    {Case::macOsBlue, &AppKit::NSColor::blueColor, false},
    {Case::macOsGreen, &AppKit::NSColor::greenColor, false},
    {Case::macOsWhite, &AppKit::NSColor::whiteColor, true},
    {Case::macOsSystemBlue, &AppKit::NSColor::systemBlueColor, false},
    {Case::macOsSystemGreen, &AppKit::NSColor::systemGreenColor, false},
    {Case::macOsSystemYellow, &AppKit::NSColor::systemYellowColor, false},
    {Case::macOsSystemOrange, &AppKit::NSColor::systemOrangeColor, false},
    {Case::macOsSystemRed, &AppKit::NSColor::systemRedColor, false},
    {Case::macOsGray, &AppKit::NSColor::grayColor, true},
    {Case::macOsDarkGray, &AppKit::NSColor::darkGrayColor, true},
    {Case::macOsLightGray, &AppKit::NSColor::lightGrayColor, true},
    {Case::macOsLabelColor, &AppKit::NSColor::labelColor, false},
}};

// Checks that entry k holds the case at position k + 1, right after custom. This is what lets
// description and nsColor index kSystemColors by position - 1.
constexpr bool systemColorsInCaseOrder() {
  for (std::size_t index = 0; index < kSystemColors.size(); ++index) {
    if (static_cast<std::size_t>(kSystemColors[index].colorCase) != index + 1) {
      return false;
    }
  }
  return true;
}
static_assert(systemColorsInCaseOrder(), "kSystemColors follows the case order");

constexpr std::string_view kNotImplemented = "not implemented yet";

// Position 0 is custom, so the system cases occupy 1 up to firstPalettePosition - 1.
constexpr bool isSystem(std::size_t position) { return position >= 1 && position < Color::firstPalettePosition; }

}  // namespace

// The constructor stores the case and alpha; the three components are set afterwards, and only
// this factory sets them.
Color Color::custom(double red, double green, double blue, double alpha) noexcept {
  Color color(Case::custom, alpha);
  color.red_ = red;
  color.green_ = green;
  color.blue_ = blue;
  return color;
}

#define TESK_COLOR_SYSTEM(name) \
  Color Color::name(double alpha) noexcept { return Color(Case::name, alpha); }
#define TESK_COLOR_PALETTE(name, red, green, blue) \
  Color Color::name(double alpha) noexcept { return Color(Case::name, alpha); }
#include "Support/ColorCases.def"

// Custom is refused because it needs components, and any value at or past caseCount names no case.
// For example, fromCase(Case::custom, 1) is empty.
std::optional<Color> Color::fromCase(Case colorCase, double alpha) noexcept {
  if (colorCase == Case::custom || static_cast<std::size_t>(colorCase) >= caseCount) {
    return std::nullopt;
  }
  return Color(colorCase, alpha);
}

std::span<const std::string_view, Color::caseCount> Color::caseNames() noexcept { return kCaseNames; }

// Out-of-range values give an empty view rather than reading past kCaseNames.
std::string_view Color::caseName(Case colorCase) noexcept {
  const auto index = static_cast<std::size_t>(colorCase);
  return index < caseCount ? kCaseNames[index] : std::string_view();
}

// Only custom reports components; every other case gives none, whatever its stored fields hold.
std::optional<Color::Components> Color::components() const noexcept {
  if (case_ != Case::custom) {
    return std::nullopt;
  }
  return Components{red_, green_, blue_, alpha_};
}

std::string_view Color::description() const noexcept {
  const std::size_t index = position();
  // Custom, and system cases not flagged describedByName, read "not implemented yet". macOsBlack
  // gives "macOsBlack", macOsRed gives the fallback, and every palette case gives its own name.
  if (index == 0 || (isSystem(index) && !kSystemColors[index - 1].describedByName)) {
    return kNotImplemented;
  }
  return kCaseNames[index];
}

// Returns a changed copy. macOsRed.alpha(0.3) keeps 1.0, while a palette colour gets 0.3.
Color Color::alpha(double newAlpha) const noexcept {
  Color result = *this;
  // The platform's system colours bring their own opacity: the value only records full opacity.
  result.alpha_ = isSystem(position()) ? 1.0 : newAlpha;
  return result;
}

// Custom builds a calibrated colour from its components. A system case returns its class colour,
// with no stored alpha applied. A palette case combines its row's bytes with alpha_.
AppKit::NSColorPtr Color::nsColor() const {
  const std::size_t index = position();
  if (case_ == Case::custom) {
    return AppKit::NSColor::colorWithCalibratedRed(red_, green_, blue_, alpha_);
  }
  if (isSystem(index)) {
    return kSystemColors[index - 1].classColor();
  }
  // Reached only for palette positions, which start at firstPalettePosition; the first palette
  // case reads row 0.
  const Rgb row = kPaletteRows[index - firstPalettePosition];
  return detail::paletteColor(row.red, row.green, row.blue, alpha_);
}

// Streams description, so the cases without a described name print "not implemented yet".
std::ostream& operator<<(std::ostream& stream, const Color& color) { return stream << color.description(); }

}  // namespace Support
