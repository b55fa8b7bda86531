#pragma once
// Color: a named colour value. A value is a custom colour given by its red, green, blue and alpha, one
// of 14 platform system colours, or one of 1,499 palette colours; every case carries an alpha. The cases
// are those of Support/ColorCases.def, numbered 0...1513 in its order.
//
//   const auto green = Support::Color::acidGreen(0.5);
//   green.description();            // "acidGreen"
//   green.alpha(1).alphaValue();    // 1.0; green itself keeps 0.5
//   green.nsColor();                // sRGB 176/255, 191/255, 26/255, alpha 0.5
//
// Components and alphas are fractions (0 none, 1 full) that are never checked or clamped: any double,
// NaN and infinities included, is stored and handed on unchanged. Color has no equality and no order.
//
// Stored form (Support/Color+Coding.cpp): one entry named after the case, holding the case's
// components, {"acidGreen": {"alpha": 0.5}} or {"custom": {"red": 1, "green": 0.5, "blue": 0.25,
// "alpha": 1}}, written and read by any coder; asData() and convert() carry it as a property list.
//
//   const auto data = Support::Color::zomp(0.25).asData();   // a binary property list
//   Support::Color::convert(data)->alphaValue();              // 0.25

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

#include "Platform/AppKit/NSColor.hpp"
#include "Platform/Foundation/Coding/AnyCodingKey.hpp"
#include "Platform/Foundation/Coding/CodingTypeName.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {
class Decoder;
class Encoder;
}  // namespace Foundation

namespace Support {

class Color {
 public:
  // Case: the cases in declaration order; a case's value is its position.
  enum class Case : std::uint16_t {
#define TESK_COLOR_CUSTOM(name) name,
#define TESK_COLOR_SYSTEM(name) name,
#define TESK_COLOR_PALETTE(name, red, green, blue) name,
#include "Support/ColorCases.def"
  };

  static constexpr std::size_t caseCount = 1514;
  static constexpr std::size_t systemCaseCount = 14;
  static constexpr std::size_t paletteCaseCount = 1499;
  static constexpr std::size_t firstPalettePosition = 1 + systemCaseCount;

  // Components: the payload of `custom`.
  struct Components {
    double red;
    double green;
    double blue;
    double alpha;
  };

  // The named constructors, one per case: Color::custom(0.2, 0.4, 0.6, 1), Color::acidGreen(0.5).
  [[nodiscard]] static Color custom(double red, double green, double blue, double alpha) noexcept;
#define TESK_COLOR_SYSTEM(name) [[nodiscard]] static Color name(double alpha) noexcept;
#define TESK_COLOR_PALETTE(name, red, green, blue) [[nodiscard]] static Color name(double alpha) noexcept;
#include "Support/ColorCases.def"

  // fromCase: the value of `colorCase` carrying `alpha`, for every case but `custom`, whose payload
  // needs all four components (none for it).
  //   Color::fromCase(Color::Case::zomp, 1)->description() == "zomp"
  [[nodiscard]] static std::optional<Color> fromCase(Case colorCase, double alpha) noexcept;

  // caseNames: every case name in declaration order, in composed UTF-8 (NFC), as written in the source
  // ("custom", "macOsBlack", ..., "caféAuLait", ..., "zomp"); the views live as long as the program.
  [[nodiscard]] static std::span<const std::string_view, caseCount> caseNames() noexcept;
  [[nodiscard]] static std::string_view caseName(Case colorCase) noexcept;

  [[nodiscard]] Case caseValue() const noexcept { return case_; }
  // position: the declaration index of the case, 0...1513.
  [[nodiscard]] std::size_t position() const noexcept { return static_cast<std::size_t>(case_); }

  // alphaValue: the alpha that every case carries.
  [[nodiscard]] double alphaValue() const noexcept { return alpha_; }
  // components: red, green, blue and alpha of `custom`; none for the other cases.
  [[nodiscard]] std::optional<Components> components() const noexcept;

  // description: the case name of a palette case and of macOsBlack, macOsWhite, macOsGray,
  // macOsDarkGray and macOsLightGray; "not implemented yet" for `custom` and the other system cases.
  // Never shows the payload. The view lives as long as the program.
  [[nodiscard]] std::string_view description() const noexcept;

  // alpha: the same colour with another alpha, the value itself unchanged. A palette case and `custom`
  // take `newAlpha` (custom keeps its red, green and blue); a system case always gets alpha 1.0.
  [[nodiscard]] Color alpha(double newAlpha) const noexcept;

  // nsColor: the platform colour, never null. `custom` is the calibrated RGB colour of its payload; a
  // system case the platform's class colour, whose own opacity stands (the case's alpha is not applied);
  // a palette case the sRGB colour of its row's bytes as k/255 with the case's alpha.
  [[nodiscard]] AppKit::NSColorPtr nsColor() const;

  friend std::ostream& operator<<(std::ostream& stream, const Color& color);

  // CodingKeys: the keys of the stored form, one per case in case order; a key's text is its case's
  // name. Texts name keys by canonical equivalence: "cafe\u0301AuLait" finds caféAuLait, while letter
  // case and spaces count.
  //   Foundation::makeCodingKey<Color::CodingKeys>("zomp")  // == CodingKeys::zomp (key 1513)
  enum class CodingKeys : std::uint16_t {
#define TESK_COLOR_CUSTOM(name) name,
#define TESK_COLOR_SYSTEM(name) name,
#define TESK_COLOR_PALETTE(name, red, green, blue) name,
#include "Support/ColorCases.def"
  };
  // CustomCodingKeys: the components of `custom`, "red", "green", "blue", "alpha".
  enum class CustomCodingKeys : std::uint8_t { red, green, blue, alpha };
  // caseCodingKey: the one key, "alpha", of the key set that holds the components of `colorCase`, for
  // every case but `custom`. Each case has a key set of its own, named after the case with a capital
  // and "CodingKeys" appended, as descriptions print it:
  //   Color::caseCodingKey(Case::acidGreen).description()
  //     // == R"(AcidGreenCodingKeys(stringValue: "alpha", intValue: nil))"
  // The key set has no integer form; made from a text, it yields its key when the text is canonically
  // equivalent to "alpha", else none. A value of Case past the last case has no key set: both throw
  // std::out_of_range.
  [[nodiscard]] static Foundation::AnyCodingKey caseCodingKey(Case colorCase);
  [[nodiscard]] static std::optional<Foundation::AnyCodingKey> caseCodingKey(Case colorCase, std::string_view text);

  friend std::span<const std::string_view, caseCount> codingKeyTable(CodingKeys) noexcept { return caseNames(); }
  friend std::optional<CodingKeys> codingKeyLookup(CodingKeys, std::string_view text);
  friend constexpr auto codingKeyTable(CustomCodingKeys) {
    return std::to_array<std::string_view>({"red", "green", "blue", "alpha"});
  }
  friend std::optional<CustomCodingKeys> codingKeyLookup(CustomCodingKeys, std::string_view text);
  friend std::string_view codingKeyName(CustomCodingKeys) { return "CustomCodingKeys"; }

  // Reads a colour from its stored form. Fails with DecodingError::typeMismatch ("Invalid number of
  // keys found, expected one.") unless exactly one stored key names a case; every other error is the
  // decoder's, passed on as it came.
  explicit Color(const Foundation::Decoder& decoder);
  // Writes the stored form: one entry under the case's key, its components as doubles, unchecked.
  void encode(Foundation::Encoder& encoder) const;
  [[nodiscard]] static Foundation::CodingTypeName codingTypeName() { return {"Color", "Support.Color"}; }

  // asData: the stored form as a binary property list. Never fails: should the encoder ever refuse,
  // the process stops with "Failed to archive Color enum: " and the encoder's error.
  [[nodiscard]] Foundation::Data asData() const;
  // convert: the colour that property-list data (binary or XML) holds; none for no data and for any
  // data that do not hold a colour. Never throws.
  [[nodiscard]] static std::optional<Color> convert(std::optional<std::span<const std::uint8_t>> data) noexcept;

 private:
  [[nodiscard]] static Color decoded(const Foundation::Decoder& decoder);

  constexpr Color(Case colorCase, double alpha) noexcept : case_(colorCase), alpha_(alpha) {}

  Case case_;
  double alpha_;
  double red_ = 0;
  double green_ = 0;
  double blue_ = 0;
};

}  // namespace Support
