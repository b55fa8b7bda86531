// The keyed-archive form of NSColor.

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Platform/AppKit/NSColor.hpp"

namespace AppKit {
namespace {

using Foundation::NSCoder;
using Space = NSColor::ColorSpace;

// Values of "NSColorSpace", the kind of colour a record holds.
enum ArchivedSpace : std::int64_t {
  calibratedRGBSpace = 1,  // also sRGB, with "NSComponents" and a custom colour space
  deviceRGBSpace = 2,
  calibratedWhiteSpace = 3,
  deviceWhiteSpace = 4,
  catalogSpace = 6,
};
constexpr std::int64_t sRGBColorSpaceID = 7;  // "NSID" of the sRGB NSColorSpace

// The NSColorSpace object that "NSCustomColorSpace" refers to; only its NSID matters here.
class ColorSpaceRecord final : public Foundation::NSSecureCoding {
 public:
  // Holds the NSID read from or written to the archive.
  explicit ColorSpaceRecord(std::int64_t id) : id_(id) {}
  [[nodiscard]] std::int64_t id() const noexcept { return id_; }

  static const Foundation::NSCodingClass& codingClass() {
    static const Foundation::NSCodingClass record{
        "NSColorSpace", {"NSColorSpace", "NSObject"}, [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
          // The decoder reads only NSID back; isSRGBRecord then compares it with sRGBColorSpaceID.
          return std::make_shared<const ColorSpaceRecord>(coder.decodeInt64ForKey("NSID"));
        }};
    return record;
  }
  // One shared object, so an archive of several sRGB colours stores the colour space once.
  static const ColorSpaceRecord& sRGB() {
    // A function-local static, built on first use and returned as the same object on every call.
    static const ColorSpaceRecord space(sRGBColorSpaceID);
    return space;
  }
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  // Writes only NSID, the one key the decoder reads.
  void encodeWithCoder(NSCoder& coder) const override { coder.encodeInt64(id_, "NSID"); }

 private:
  std::int64_t id_;
};

// Components as the platform writes them: decimals separated by blanks. The shortest text that reads
// back as the same double keeps a colour equal to itself through an archive; -0 is written "0".
std::string componentText(std::span<const double> components) {
  std::string text;
  for (const double component : components) {
    if (!text.empty()) text += ' ';
    std::array<char, 32> digits{};
    // Negative zero compares equal to 0, so it becomes +0 and prints "0" rather than "-0".
    const double value = component == 0 ? 0.0 : component;
    // to_chars with no format gives the shortest text that reads back exactly; 32 characters hold
    // any double.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.append(digits.data(), end);
  }
  return text;
}

Foundation::Data componentBytes(std::span<const double> components, bool terminated) {
  const std::string text = componentText(components);
  Foundation::Data bytes(text.begin(), text.end());
  // Worked example: {1, 0.5} with terminated becomes the bytes of "1 0.5" followed by one NUL.
  if (terminated) bytes.push_back(0);
  return bytes;
}

// "NSRGB" and "NSWhite" leave out an alpha of 1; "NSComponents" always has it and no NUL.
Foundation::Data legacyBytes(const NSColor& color) {
  std::vector<double> components;
  // Takes every component but the last, and index + 1 < n stays false when there are none, where n
  // - 1 would wrap.
  for (std::size_t index = 0; index + 1 < color.numberOfComponents(); ++index)
    components.push_back(color.component(index));
  // Worked example: opaque red gives "1 0 0" and a NUL; with alpha 0.5 it gives "1 0 0 0.5" and a
  // NUL.
  if (color.alphaComponent() != 1) components.push_back(color.alphaComponent());
  return componentBytes(components, true);
}

std::optional<std::vector<double>> parseComponents(const std::optional<Foundation::Data>& bytes) {
  // A missing key gives nullopt, which both colour builders turn into nullptr.
  if (!bytes) return std::nullopt;
  std::string_view text = Foundation::stringView(*bytes);
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.remove_suffix(1);
  std::vector<double> components;
  // The loop can read a fifth value, so an over-long list reaches size 5, which both builders
  // reject.
  while (!text.empty() && components.size() <= 4) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // Runs of blanks leave empty words, and these are skipped.
    if (!word.empty()) {
      double value = 0;
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
      // Any word that is not wholly a number rejects the whole record.
      if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
      components.push_back(value);
    }
    // Moves past the blank, or to the end when none is left.
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return components;
}

// An RGB colour from three components and an optional alpha.
NSColorPtr colorFromRGB(const std::optional<std::vector<double>>& components, Space space) {
  // RGB needs three components, or four with alpha; any other count gives no colour.
  if (!components || components->size() < 3 || components->size() > 4) return nullptr;
  const auto& c = *components;
  const double alpha = c.size() == 4 ? c[3] : 1.0;
  switch (space) {
    case Space::sRGB: return NSColor::colorWithSRGBRed(c[0], c[1], c[2], alpha);
    case Space::deviceRGB: return NSColor::colorWithDeviceRed(c[0], c[1], c[2], alpha);
    // Reached for calibratedRGB, the only other space the decoder passes in.
    default: return NSColor::colorWithCalibratedRed(c[0], c[1], c[2], alpha);
  }
}

NSColorPtr colorFromWhite(const std::optional<std::vector<double>>& components, Space space) {
  // White needs one component, or two with alpha.
  if (!components || components->empty() || components->size() > 2) return nullptr;
  const double alpha = components->size() == 2 ? (*components)[1] : 1.0;
  return space == Space::deviceWhite ? NSColor::colorWithDeviceWhite(components->front(), alpha)
                                     : NSColor::colorWithCalibratedWhite(components->front(), alpha);
}

bool isSRGBRecord(NSCoder& coder) {
  // Records without NSComponents are never sRGB, so they fall back to NSRGB.
  if (!coder.containsValueForKey("NSComponents")) return false;
  const auto space = coder.decodeObjectOfClass<ColorSpaceRecord>(ColorSpaceRecord::codingClass(), "NSCustomColorSpace");
  // A missing colour space or a different NSID also falls back to the calibrated NSRGB reading.
  return space && space->id() == sRGBColorSpaceID;
}

NSColorPtr catalogFromCoder(NSCoder& coder) {
  const auto list = coder.decodeStringForKey("NSCatalogName");
  const auto name = coder.decodeStringForKey("NSColorName");
  // Both names are required; a record missing either gives no colour.
  if (!list || !name) return nullptr;
  // A catalog colour the system already knows wins; otherwise one is built from the names and the
  // archived NSColor, which may be null.
  if (auto known = NSColor::colorWithCatalogName(*list, *name)) return known;
  return NSColor::catalogColor(*list, *name, coder.decodeObjectOfClass<NSColor>(NSColor::codingClass(), "NSColor"));
}

}  // namespace

const Foundation::NSCodingClass& NSColor::codingClass() {
  static const Foundation::NSCodingClass color{
      "NSColor", {"NSColor", "NSObject"}, [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
        // Decoding goes through initWithCoder, so it can return nullptr for records it cannot
        // read.
        return initWithCoder(coder);
      }};
  return color;
}

void NSColor::encodeWithCoder(NSCoder& coder) const {
  // Every case writes NSColorSpace first, then the payload key that initWithCoder reads for that
  // space.
  switch (space_) {
    case Space::sRGB:
      coder.encodeInt64(calibratedRGBSpace, "NSColorSpace");
      // sRGB components always include alpha and have no terminating NUL, unlike the legacy keys.
      coder.encodeBytes(componentBytes(components_, false), "NSComponents");
      // Refers to the shared sRGB record, whose NSID isSRGBRecord checks on decoding.
      coder.encodeObject(&ColorSpaceRecord::sRGB(), "NSCustomColorSpace");
      return;
    case Space::calibratedRGB:
    case Space::deviceRGB:
      // Calibrated and device RGB share the NSRGB payload and differ only in the NSColorSpace
      // value.
      coder.encodeInt64(space_ == Space::deviceRGB ? deviceRGBSpace : calibratedRGBSpace, "NSColorSpace");
      coder.encodeBytes(legacyBytes(*this), "NSRGB");
      return;
    case Space::calibratedWhite:
    case Space::deviceWhite:
      // Calibrated and device white share the NSWhite payload and differ only in the NSColorSpace
      // value.
      coder.encodeInt64(space_ == Space::deviceWhite ? deviceWhiteSpace : calibratedWhiteSpace, "NSColorSpace");
      coder.encodeBytes(legacyBytes(*this), "NSWhite");
      return;
    case Space::catalog:
      // Stores both names together with the resolved colour, which catalogFromCoder uses when the
      // names are not known.
      coder.encodeInt64(catalogSpace, "NSColorSpace");
      coder.encodeString(catalogName_, "NSCatalogName");
      coder.encodeString(colorName_, "NSColorName");
      coder.encodeObject(resolved_.get(), "NSColor");
      return;
  }
}

NSColorPtr NSColor::initWithCoder(NSCoder& coder) {
  // Without NSColorSpace the kind of record cannot be told, so nothing is decoded.
  if (!coder.containsValueForKey("NSColorSpace")) return nullptr;
  switch (coder.decodeInt64ForKey("NSColorSpace")) {
    case calibratedRGBSpace:
      // A colour space this system lacks (Display P3, ...) leaves the calibrated fallback in "NSRGB".
      if (isSRGBRecord(coder))
        return colorFromRGB(parseComponents(coder.decodeBytesForKey("NSComponents")), Space::sRGB);
      // A record that is not sRGB is read through its calibrated NSRGB components.
      return colorFromRGB(parseComponents(coder.decodeBytesForKey("NSRGB")), Space::calibratedRGB);
    case deviceRGBSpace: return colorFromRGB(parseComponents(coder.decodeBytesForKey("NSRGB")), Space::deviceRGB);
    case calibratedWhiteSpace:
      return colorFromWhite(parseComponents(coder.decodeBytesForKey("NSWhite")), Space::calibratedWhite);
    case deviceWhiteSpace:
      return colorFromWhite(parseComponents(coder.decodeBytesForKey("NSWhite")), Space::deviceWhite);
    case catalogSpace: return catalogFromCoder(coder);
    default: return nullptr;  // CMYK, patterns and others have no colour here
  }
}

namespace {
// A namespace-scope object whose construction during static initialisation passes NSColor's coding
// class to NSCodingClassRegistration.
const Foundation::NSCodingClassRegistration registration(NSColor::codingClass());
}  // namespace

}  // namespace AppKit
