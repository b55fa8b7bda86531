#pragma once
// NSAttributedString: a text with attributes (font, baseline offset, foreground colour) over runs of it,
// and NSMutableAttributedString, which grows by appending. Positions and ranges count UTF-16 units, as
// the platform's strings do.
//
//   AppKit::NSMutableAttributedString label;
//   label.appendAttributedString(AppKit::NSAttributedString("10", {{AppKit::NSFontAttributeName, font}}));
//   label.appendAttributedString(AppKit::NSAttributedString("-3", {{AppKit::NSBaselineOffsetAttributeName, 5.0}}));
//   label.string();                        // "10-3"
//   Foundation::NSRange run;
//   label.attributesAtIndex(2, &run);      // {NSBaselineOffset: 5}, run == {2, 2}

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/AppKit/NSColor.hpp"
#include "Platform/AppKit/NSFont.hpp"
#include "Platform/Foundation/Files/NSRange.hpp"

namespace AppKit {

// The attribute keys, with the platform's raw values.
inline constexpr std::string_view NSFontAttributeName = "NSFont";
inline constexpr std::string_view NSBaselineOffsetAttributeName = "NSBaselineOffset";
inline constexpr std::string_view NSForegroundColorAttributeName = "NSColor";

// An attribute's value: a font, a colour or a number (points, for the baseline offset).
using NSAttributeValue = std::variant<NSFontPtr, NSColorPtr, double>;
using NSAttributes = std::map<std::string, NSAttributeValue, std::less<>>;

// Equal attributes: the same keys with equal fonts, colours and numbers (not merely the same objects).
[[nodiscard]] bool attributesEqual(const NSAttributes& left, const NSAttributes& right);

class NSAttributedString {
 public:
  NSAttributedString() = default;
  // initWithString:attributes:
  explicit NSAttributedString(std::string string, NSAttributes attributes = {});
  virtual ~NSAttributedString() = default;
  NSAttributedString(NSAttributedString&&) = default;
  NSAttributedString& operator=(NSAttributedString&&) = default;
  NSAttributedString(const NSAttributedString&) = delete;
  NSAttributedString& operator=(const NSAttributedString&) = delete;

  [[nodiscard]] const std::string& string() const noexcept { return string_; }
  // The length in UTF-16 units.
  [[nodiscard]] Foundation::NSUInteger length() const noexcept { return length_; }

  // The attributes at `index` (UTF-16 units) and, if asked, the run they cover. Throws std::out_of_range
  // for an index at or past the end, as the platform raises.
  [[nodiscard]] const NSAttributes& attributesAtIndex(Foundation::NSUInteger index,
                                                      Foundation::NSRange* effectiveRange = nullptr) const;

  // One run of equal attributes.
  struct Run {
    Foundation::NSRange range;
    NSAttributes attributes;
  };
  // The runs in order, adjacent runs of equal attributes merged; empty for the empty text.
  [[nodiscard]] const std::vector<Run>& runs() const noexcept { return runs_; }

 protected:
  void append(const NSAttributedString& other);

 private:
  std::string string_;
  Foundation::NSUInteger length_ = 0;
  std::vector<Run> runs_;
};

class NSMutableAttributedString : public NSAttributedString {
 public:
  using NSAttributedString::NSAttributedString;

  // appendAttributedString:
  void appendAttributedString(const NSAttributedString& other) { append(other); }
};

}  // namespace AppKit
