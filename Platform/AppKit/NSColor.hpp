#pragma once
// NSColor: an immutable colour in one colour space, shared as std::shared_ptr<const NSColor>.
//
// A component colour carries its components (red, green, blue or white) and an alpha, all passed on
// unchanged: nothing is clamped or checked. A catalog colour (the system colours, the label colour)
// names an entry of a colour list and resolves to the component colour the platform documents for the
// light appearance. Two colours are equal when they are in the same colour space with the same
// components (catalog colours: the same list and name); a colour never equals its look-alike in another
// space, so the class colour black is not the sRGB colour 0, 0, 0.
//
//   auto scarlet = AppKit::NSColor::colorWithSRGBRed(252 / 255.0, 40 / 255.0, 71 / 255.0, 1.0);
//   scarlet->redComponent();                          // 0.9882352941176471
//   *AppKit::NSColor::redColor() == *AppKit::NSColor::colorWithSRGBRed(1, 0, 0, 1);  // true
//   AppKit::NSColor::named("Crayola 1 Scarlet");      // nullptr: Linux has no asset catalogue
//
// Colours archive in the platform's keyed form (class "NSColor"): sRGB colours with "NSComponents" and
// the sRGB colour space (NSID 7), calibrated and device colours with "NSRGB" or "NSWhite", catalog
// colours by list and name with their resolved colour under "NSColor".

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Archiving/NSCoder.hpp"
#include "Platform/Foundation/Archiving/NSSecureCoding.hpp"

namespace AppKit {

class NSColor;
using NSColorPtr = std::shared_ptr<const NSColor>;

class NSColor : public Foundation::NSSecureCoding {
 public:
  // The colour spaces a colour can be in. Device spaces are only met in archives written elsewhere.
  enum class ColorSpace {
    sRGB,             // sRGB IEC61966-2.1
    calibratedRGB,    // Generic RGB
    deviceRGB,
    calibratedWhite,  // Generic Gray Gamma 2.2
    deviceWhite,
    catalog,          // a named entry of a colour list, such as "System" / "systemBlueColor"
  };

  // Component colours, built from the given values unchanged.
  [[nodiscard]] static NSColorPtr colorWithSRGBRed(double red, double green, double blue, double alpha);
  [[nodiscard]] static NSColorPtr colorWithCalibratedRed(double red, double green, double blue, double alpha);
  [[nodiscard]] static NSColorPtr colorWithDeviceRed(double red, double green, double blue, double alpha);
  [[nodiscard]] static NSColorPtr colorWithCalibratedWhite(double white, double alpha);
  [[nodiscard]] static NSColorPtr colorWithDeviceWhite(double white, double alpha);

  // colorWithCatalogName:colorName: finds the system colours of the list "System" (and nullptr for any
  // other entry). catalogColor makes an entry of any list, resolving to `resolved`: the unarchiver uses it
  // for catalog colours that carry their own fallback. Names are texts, as the platform's strings are:
  // one that is not UTF-8 or holds a NUL gives nullptr, so that every colour made here archives.
  [[nodiscard]] static NSColorPtr colorWithCatalogName(std::string_view listName, std::string_view colorName);
  [[nodiscard]] static NSColorPtr catalogColor(std::string_view listName, std::string_view colorName,
                                               NSColorPtr resolved);

  // NSColor(named:): a colour of the application's asset catalogue. There is none on Linux, so this
  // always gives nullptr.
  [[nodiscard]] static NSColorPtr named(std::string_view name);

  // The class colours; each call gives the same shared object.
  [[nodiscard]] static NSColorPtr blackColor();      // calibrated white 0
  [[nodiscard]] static NSColorPtr darkGrayColor();   // calibrated white 1/3
  [[nodiscard]] static NSColorPtr grayColor();       // calibrated white 0.5
  [[nodiscard]] static NSColorPtr lightGrayColor();  // calibrated white 2/3
  [[nodiscard]] static NSColorPtr whiteColor();      // calibrated white 1
  [[nodiscard]] static NSColorPtr redColor();        // sRGB 1, 0, 0
  [[nodiscard]] static NSColorPtr greenColor();      // sRGB 0, 1, 0
  [[nodiscard]] static NSColorPtr blueColor();       // sRGB 0, 0, 1
  [[nodiscard]] static NSColorPtr systemBlueColor();    // catalog; light: sRGB 0, 122, 255 (k/255)
  [[nodiscard]] static NSColorPtr systemGreenColor();   // catalog; light: sRGB 40, 205, 65
  [[nodiscard]] static NSColorPtr systemYellowColor();  // catalog; light: sRGB 255, 204, 0
  [[nodiscard]] static NSColorPtr systemOrangeColor();  // catalog; light: sRGB 255, 149, 0
  [[nodiscard]] static NSColorPtr systemRedColor();     // catalog; light: sRGB 255, 59, 48
  [[nodiscard]] static NSColorPtr labelColor();         // catalog; light: calibrated white 0, alpha 0.85

  [[nodiscard]] ColorSpace colorSpace() const noexcept { return space_; }
  [[nodiscard]] bool isCatalogColor() const noexcept { return space_ == ColorSpace::catalog; }
  [[nodiscard]] bool isRGB() const noexcept;
  [[nodiscard]] bool isWhite() const noexcept;

  // Components of an RGB colour; a catalog colour answers with its resolved colour's. Asking a white
  // colour for red (or an RGB colour for white) throws std::logic_error, as the platform raises.
  [[nodiscard]] double redComponent() const;
  [[nodiscard]] double greenComponent() const;
  [[nodiscard]] double blueComponent() const;
  [[nodiscard]] double whiteComponent() const;
  [[nodiscard]] double alphaComponent() const;

  // Components with the alpha last: four for RGB, two for white (a catalog colour: its resolved colour's).
  [[nodiscard]] std::size_t numberOfComponents() const noexcept;
  [[nodiscard]] double component(std::size_t index) const { return componentColor().components_.at(index); }

  // Only for catalog colours (std::logic_error otherwise).
  [[nodiscard]] const std::string& catalogNameComponent() const;
  [[nodiscard]] const std::string& colorNameComponent() const;

  // The component colour a catalog colour shows in the light appearance; the colour itself otherwise.
  [[nodiscard]] const NSColor& componentColor() const noexcept { return resolved_ ? *resolved_ : *this; }

  // For messages and test output, e.g. "sRGB IEC61966-2.1 colorspace 1 0 0 1".
  [[nodiscard]] std::string description() const;

  friend bool operator==(const NSColor& left, const NSColor& right) noexcept;

  // Keyed archiving. initWithCoder gives nullptr for a record it cannot read (an unknown colour space,
  // missing or malformed components) and throws Foundation::NSCoderError for a damaged archive.
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(Foundation::NSCoder& coder) const override;
  [[nodiscard]] static NSColorPtr initWithCoder(Foundation::NSCoder& coder);

  // Construction goes through the factories above; the key keeps the constructor theirs.
  class Key {
    friend class NSColor;
    Key() = default;
  };
  NSColor(Key, ColorSpace space, std::array<double, 4> components, std::string catalogName = {},
          std::string colorName = {}, NSColorPtr resolved = nullptr);
  NSColor(const NSColor&) = delete;
  NSColor& operator=(const NSColor&) = delete;
  ~NSColor() override = default;

 private:
  static NSColorPtr make(ColorSpace space, std::array<double, 4> components);

  ColorSpace space_;
  std::array<double, 4> components_;  // r, g, b, a or w, a, 0, 0
  std::string catalogName_;
  std::string colorName_;
  NSColorPtr resolved_;  // catalog colours only
};

// Lets GoogleTest print colours by their description.
void PrintTo(const NSColor& color, std::ostream* out);

}  // namespace AppKit
