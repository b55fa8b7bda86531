/*
 * Implements NSColor's factories, accessors, text and equality. Component colours come from make
 * with their four stored values, and catalog colours wrap a component colour in resolved_. The
 * system colours are built once from a table into catalog colours of the list "System", which
 * colorWithCatalogName and the system accessors hand out as the same shared objects. Accessors
 * read through componentColor, so a catalog colour answers with its resolved colour's space and
 * components, while description and equality use the colour's own space and names.
 */
#include "Platform/AppKit/NSColor.hpp"

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace AppKit {
namespace {

using Space = NSColor::ColorSpace;

// Maps a byte value 0 to 255 onto 0 to 1, e.g. 51 gives 0.2; being constexpr, it lets the table
// below be built at compile time.
constexpr double byte(int k) { return k / 255.0; }

// One system colour: when white is set, red holds the white level and green and blue are unused.
struct SystemColorRow {
  std::string_view name;
  double red, green, blue, alpha;
  bool white;  // the label colour is a grey with opacity
};

// The entries of the list "System" with their light-appearance values, in the order of SystemColor.
constexpr std::array systemColorRows{
    SystemColorRow{"systemBlueColor", byte(0), byte(122), byte(255), 1, false},
    SystemColorRow{"systemGreenColor", byte(40), byte(205), byte(65), 1, false},
    SystemColorRow{"systemYellowColor", byte(255), byte(204), byte(0), 1, false},
    SystemColorRow{"systemOrangeColor", byte(255), byte(149), byte(0), 1, false},
    SystemColorRow{"systemRedColor", byte(255), byte(59), byte(48), 1, false},
    SystemColorRow{"labelColor", 0, 0, 0, 0.85, true},
};
// These indexes pick rows of systemColorRows and entries of systemColors(), so the enum must list
// the colours in the table's order.
enum SystemColor { systemBlue, systemGreen, systemYellow, systemOrange, systemRed, label };

constexpr std::string_view systemList = "System";

// Built once, on the first call, as a static local; each entry is a catalog colour named by its
// row, so repeated calls give the same pointers.
const std::array<NSColorPtr, systemColorRows.size()>& systemColors() {
  static const auto colors = [] {
    std::array<NSColorPtr, systemColorRows.size()> built;
    for (std::size_t index = 0; index < built.size(); ++index) {
      const auto& row = systemColorRows[index];
      auto resolved = row.white ? NSColor::colorWithCalibratedWhite(row.red, row.alpha)
                                : NSColor::colorWithSRGBRed(row.red, row.green, row.blue, row.alpha);
      built[index] = NSColor::catalogColor(systemList, row.name, std::move(resolved));
    }
    return built;
  }();
  return colors;
}

std::string_view spaceName(Space space) {
  switch (space) {
    case Space::sRGB: return "sRGB IEC61966-2.1";
    case Space::calibratedRGB: return "Generic RGB";
    case Space::deviceRGB: return "Device RGB";
    case Space::calibratedWhite: return "Generic Gray Gamma 2.2 Profile";
    case Space::deviceWhite: return "Device Gray";
    case Space::catalog: return "Catalog";
  }
  return "?";
}

// For blackColor the message reads "*** -redComponent not valid for the NSColor Generic Gray Gamma
// 2.2 Profile colorspace 0 1; need to first convert colorspace."
[[noreturn]] void wrongSpace(const NSColor& color, std::string_view asked) {
  throw std::logic_error("*** -" + std::string(asked) + " not valid for the NSColor " + color.description() +
                         "; need to first convert colorspace.");
}

}  // namespace

NSColor::NSColor(Key, ColorSpace space, std::array<double, 4> components, std::string catalogName,
                 std::string colorName, NSColorPtr resolved)
    : space_(space),
      components_(components),
      catalogName_(std::move(catalogName)),
      colorName_(std::move(colorName)),
      resolved_(std::move(resolved)) {}

NSColorPtr NSColor::make(ColorSpace space, std::array<double, 4> components) {
  return std::make_shared<const NSColor>(Key{}, space, components);
}

NSColorPtr NSColor::colorWithSRGBRed(double red, double green, double blue, double alpha) {
  return make(Space::sRGB, {red, green, blue, alpha});
}
NSColorPtr NSColor::colorWithCalibratedRed(double red, double green, double blue, double alpha) {
  return make(Space::calibratedRGB, {red, green, blue, alpha});
}
NSColorPtr NSColor::colorWithDeviceRed(double red, double green, double blue, double alpha) {
  return make(Space::deviceRGB, {red, green, blue, alpha});
}
// White colours store white and alpha in the first two slots and zeros after, so alpha is slot 1,
// not 3.
NSColorPtr NSColor::colorWithCalibratedWhite(double white, double alpha) {
  return make(Space::calibratedWhite, {white, alpha, 0, 0});
}
NSColorPtr NSColor::colorWithDeviceWhite(double white, double alpha) {
  return make(Space::deviceWhite, {white, alpha, 0, 0});
}

// A linear search of the six system entries: a name found gives the same shared object as its
// accessor, and any other list or name gives nullptr.
NSColorPtr NSColor::colorWithCatalogName(std::string_view listName, std::string_view colorName) {
  if (listName != systemList) return nullptr;
  for (const auto& color : systemColors()) {
    if (color->colorName_ == colorName) return color;
  }
  return nullptr;
}

// A catalog colour passed as resolved is replaced by a fresh component colour with its resolved
// colour's space and values, so resolved_ is always one step from a component colour.
NSColorPtr NSColor::catalogColor(std::string_view listName, std::string_view colorName, NSColorPtr resolved) {
  if (!resolved) return nullptr;
  // Names are the platform's strings, which an archive always holds: bytes that are no such text make
  // no colour, rather than one that cannot be archived.
  if (!Foundation::detail::isArchivableString(listName) || !Foundation::detail::isArchivableString(colorName))
    return nullptr;
  const NSColor& components = resolved->componentColor();  // a catalog entry never resolves to another
  NSColorPtr flat = resolved->isCatalogColor() ? make(components.space_, components.components_) : std::move(resolved);
  return std::make_shared<const NSColor>(Key{}, Space::catalog, std::array<double, 4>{}, std::string(listName),
                                         std::string(colorName), std::move(flat));
}

NSColorPtr NSColor::named(std::string_view) { return nullptr; }

// Each class colour is a static made on the first call, so later calls return the same pointer.
#define TESK_CLASS_COLOR(function, expression)  \
  NSColorPtr NSColor::function() {              \
    static const NSColorPtr color = expression; \
    return color;                               \
  }
TESK_CLASS_COLOR(blackColor, colorWithCalibratedWhite(0, 1))
TESK_CLASS_COLOR(darkGrayColor, colorWithCalibratedWhite(1.0 / 3.0, 1))
TESK_CLASS_COLOR(grayColor, colorWithCalibratedWhite(0.5, 1))
TESK_CLASS_COLOR(lightGrayColor, colorWithCalibratedWhite(2.0 / 3.0, 1))
TESK_CLASS_COLOR(whiteColor, colorWithCalibratedWhite(1, 1))
TESK_CLASS_COLOR(redColor, colorWithSRGBRed(1, 0, 0, 1))
TESK_CLASS_COLOR(greenColor, colorWithSRGBRed(0, 1, 0, 1))
TESK_CLASS_COLOR(blueColor, colorWithSRGBRed(0, 0, 1, 1))
#undef TESK_CLASS_COLOR

NSColorPtr NSColor::systemBlueColor() { return systemColors()[systemBlue]; }
NSColorPtr NSColor::systemGreenColor() { return systemColors()[systemGreen]; }
NSColorPtr NSColor::systemYellowColor() { return systemColors()[systemYellow]; }
NSColorPtr NSColor::systemOrangeColor() { return systemColors()[systemOrange]; }
NSColorPtr NSColor::systemRedColor() { return systemColors()[systemRed]; }
NSColorPtr NSColor::labelColor() { return systemColors()[label]; }

// Looks through componentColor, so a catalog colour such as systemBlueColor reports its resolved
// sRGB space.
bool NSColor::isRGB() const noexcept {
  const Space space = componentColor().space_;
  return space == Space::sRGB || space == Space::calibratedRGB || space == Space::deviceRGB;
}

bool NSColor::isWhite() const noexcept {
  const Space space = componentColor().space_;
  return space == Space::calibratedWhite || space == Space::deviceWhite;
}

// Checks the resolved space, so a system colour answers from its resolved colour's slot 0, while
// grayColor throws.
double NSColor::redComponent() const {
  if (!isRGB()) wrongSpace(*this, "redComponent");
  return componentColor().components_[0];
}
double NSColor::greenComponent() const {
  if (!isRGB()) wrongSpace(*this, "greenComponent");
  return componentColor().components_[1];
}
double NSColor::blueComponent() const {
  if (!isRGB()) wrongSpace(*this, "blueComponent");
  return componentColor().components_[2];
}
double NSColor::whiteComponent() const {
  if (!isWhite()) wrongSpace(*this, "whiteComponent");
  return componentColor().components_[0];
}
// Alpha needs no space check: RGB keeps it in slot 3 and white in slot 1. labelColor resolves to
// white 0 with alpha 0.85, so it gives 0.85.
double NSColor::alphaComponent() const { return componentColor().components_[isRGB() ? 3 : 1]; }

std::size_t NSColor::numberOfComponents() const noexcept { return isRGB() ? 4 : 2; }

const std::string& NSColor::catalogNameComponent() const {
  if (!isCatalogColor()) wrongSpace(*this, "catalogNameComponent");
  return catalogName_;
}
const std::string& NSColor::colorNameComponent() const {
  if (!isCatalogColor()) wrongSpace(*this, "colorNameComponent");
  return colorName_;
}

// Catalog colours print their list and name, e.g. "Catalog color: System labelColor". Others print
// each component with %g, which keeps six significant digits, so darkGrayColor prints "Generic
// Gray Gamma 2.2 Profile colorspace 0.333333 1".
std::string NSColor::description() const {
  if (isCatalogColor()) return "Catalog color: " + catalogName_ + " " + colorName_;
  std::string text(spaceName(space_));
  text += " colorspace";
  for (std::size_t index = 0; index < numberOfComponents(); ++index) {
    std::array<char, 32> number{};
    std::snprintf(number.data(), number.size(), " %g", components_[index]);
    text += number.data();
  }
  return text;
}

// Catalog colours match by list and name alone, not by their resolved colours. Component colours
// compare all four slots, including the zeros after a white colour's alpha. Different spaces never
// match, so blackColor differs from sRGB 0, 0, 0, 1.
bool operator==(const NSColor& left, const NSColor& right) noexcept {
  if (left.space_ != right.space_) return false;
  if (left.isCatalogColor()) return left.catalogName_ == right.catalogName_ && left.colorName_ == right.colorName_;
  return left.components_ == right.components_;
}

void PrintTo(const NSColor& color, std::ostream* out) { *out << color.description(); }

}  // namespace AppKit
