#pragma once
// NSFont: a font of the platform, here the system font at a size and a weight, shared as
// std::shared_ptr<const NSFont>. Linux draws nothing with it: a font is its description, which is what
// attributed labels carry and what callers compare.
//
//   auto label = AppKit::NSFont::systemFontOfSize(12);                           // regular weight
//   auto bold = AppKit::NSFont::systemFontOfSize(9, AppKit::NSFontWeightBold);
//   label->pointSize();                                                          // 12

#include <memory>
#include <string>

namespace AppKit {

// Font weights, as the platform's NSFontWeight constants (0 is regular).
using NSFontWeight = double;
inline constexpr NSFontWeight NSFontWeightUltraLight = -0.8;
inline constexpr NSFontWeight NSFontWeightThin = -0.6;
inline constexpr NSFontWeight NSFontWeightLight = -0.4;
inline constexpr NSFontWeight NSFontWeightRegular = 0.0;
inline constexpr NSFontWeight NSFontWeightMedium = 0.23;
inline constexpr NSFontWeight NSFontWeightSemibold = 0.3;
inline constexpr NSFontWeight NSFontWeightBold = 0.4;
inline constexpr NSFontWeight NSFontWeightHeavy = 0.56;
inline constexpr NSFontWeight NSFontWeightBlack = 0.62;

class NSFont;
using NSFontPtr = std::shared_ptr<const NSFont>;

class NSFont {
 public:
  // systemFontOfSize: the regular system font.
  [[nodiscard]] static NSFontPtr systemFontOfSize(double fontSize);
  // systemFontOfSize:weight:
  [[nodiscard]] static NSFontPtr systemFontOfSize(double fontSize, NSFontWeight weight);

  [[nodiscard]] double pointSize() const noexcept { return pointSize_; }
  [[nodiscard]] NSFontWeight weight() const noexcept { return weight_; }
  [[nodiscard]] const std::string& fontName() const noexcept { return fontName_; }

  // The same face at the same size and weight.
  friend bool operator==(const NSFont&, const NSFont&) = default;

  NSFont(std::string fontName, double pointSize, NSFontWeight weight);
  NSFont(const NSFont&) = delete;
  NSFont& operator=(const NSFont&) = delete;

 private:
  std::string fontName_;
  double pointSize_;
  NSFontWeight weight_;
};

}  // namespace AppKit
