#include "Support/Color.hpp"

#include <array>
#include <ostream>

namespace Support {
namespace {

using Case = Color::Case;

constexpr std::array<std::string_view, Color::caseCount> kCaseNames = {
#define TESK_COLOR_CUSTOM(name) #name,
#define TESK_COLOR_SYSTEM(name) #name,
#define TESK_COLOR_PALETTE(name, red, green, blue) #name,
#include "Support/ColorCases.def"
};

constexpr std::size_t kSystemRows = 0
#define TESK_COLOR_SYSTEM(name) +1
#include "Support/ColorCases.def"
    ;
constexpr std::size_t kPaletteRows = 0
#define TESK_COLOR_PALETTE(name, red, green, blue) +1
#include "Support/ColorCases.def"
    ;
static_assert(kSystemRows == Color::systemCaseCount);
static_assert(kPaletteRows == Color::paletteCaseCount);
static_assert(1 + kSystemRows + kPaletteRows == Color::caseCount);
static_assert(static_cast<std::size_t>(Case::zomp) + 1 == Color::caseCount, "zomp is the last case");
static_assert(static_cast<std::size_t>(Case::acidGreen) == Color::firstPalettePosition);

constexpr std::string_view kNotImplemented = "not implemented yet";

// The system cases whose text form is their own name; the others read "not implemented yet".
constexpr bool describedByName(Case colorCase) {
  switch (colorCase) {
    case Case::macOsBlack:
    case Case::macOsWhite:
    case Case::macOsGray:
    case Case::macOsDarkGray:
    case Case::macOsLightGray:
      return true;
    default:
      return static_cast<std::size_t>(colorCase) >= Color::firstPalettePosition;
  }
}

}  // namespace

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

std::optional<Color> Color::fromCase(Case colorCase, double alpha) noexcept {
  if (colorCase == Case::custom || static_cast<std::size_t>(colorCase) >= caseCount) {
    return std::nullopt;
  }
  return Color(colorCase, alpha);
}

std::span<const std::string_view, Color::caseCount> Color::caseNames() noexcept { return kCaseNames; }

std::string_view Color::caseName(Case colorCase) noexcept {
  const auto index = static_cast<std::size_t>(colorCase);
  return index < caseCount ? kCaseNames[index] : std::string_view();
}

std::optional<Color::Components> Color::components() const noexcept {
  if (case_ != Case::custom) {
    return std::nullopt;
  }
  return Components{red_, green_, blue_, alpha_};
}

std::string_view Color::description() const noexcept {
  return describedByName(case_) ? kCaseNames[position()] : kNotImplemented;
}

Color Color::alpha(double newAlpha) const noexcept {
  Color result = *this;
  // The platform's system colours bring their own opacity: the value only records full opacity.
  result.alpha_ = position() >= 1 && position() < firstPalettePosition ? 1.0 : newAlpha;
  return result;
}

std::ostream& operator<<(std::ostream& stream, const Color& color) { return stream << color.description(); }

}  // namespace Support
