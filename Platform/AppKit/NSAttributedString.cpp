/*
 * Builds attributed strings as UTF-8 text plus a list of runs measured in UTF-16 units. The
 * constructor measures the text and covers it with a single run. attributesAtIndex scans the runs
 * for the one holding an index. append shifts another string's runs by the current length and
 * merges a run into the last one when they touch and carry equal attributes. Fonts and colours
 * compare by value when their pointers differ.
 */
#include "Platform/AppKit/NSAttributedString.hpp"

#include <stdexcept>
#include <utility>

namespace AppKit {
namespace {

// UTF-16 units of a UTF-8 text: one per code point, two for those beyond the basic plane (four-byte
// sequences). Continuation bytes count nothing.
Foundation::NSUInteger utf16Length(std::string_view text) {
  Foundation::NSUInteger length = 0;
  for (const char byte : text) {
    const auto unit = static_cast<unsigned char>(byte);
    // Worked example: "é€😀" is 2+3+4 bytes; the lead bytes count 1, 1 and 2, so the length is 4.
    if ((unit & 0xC0) == 0x80) continue;
    length += unit >= 0xF0 ? 2 : 1;
  }
  return length;
}

bool valuesEqual(const NSAttributeValue& left, const NSAttributeValue& right) {
  // Different alternatives are unequal, and this check is what makes the std::get calls below
  // safe.
  if (left.index() != right.index()) return false;
  if (const auto* font = std::get_if<NSFontPtr>(&left)) {
    const auto& other = std::get<NSFontPtr>(right);
    // The same pointer, both null included, is equal; otherwise both must be non-null and compare
    // equal.
    return font->get() == other.get() || (*font && other && **font == *other);
  }
  if (const auto* color = std::get_if<NSColorPtr>(&left)) {
    const auto& other = std::get<NSColorPtr>(right);
    return color->get() == other.get() || (*color && other && **color == *other);
  }
  // Reached only when both hold double, the one alternative left.
  return std::get<double>(left) == std::get<double>(right);
}

}  // namespace

bool attributesEqual(const NSAttributes& left, const NSAttributes& right) {
  // Maps keep their keys sorted, so equal sizes allow a pairwise walk in step.
  if (left.size() != right.size()) return false;
  for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r) {
    if (l->first != r->first || !valuesEqual(l->second, r->second)) return false;
  }
  return true;
}

NSAttributedString::NSAttributedString(std::string string, NSAttributes attributes)
    : string_(std::move(string)), length_(utf16Length(string_)) {
  // Empty text gets no run and drops its attributes, so attributesAtIndex throws for every index.
  if (length_ > 0) runs_.push_back(Run{{0, length_}, std::move(attributes)});
}

const NSAttributes& NSAttributedString::attributesAtIndex(Foundation::NSUInteger index,
                                                          Foundation::NSRange* effectiveRange) const {
  for (const auto& run : runs_) {
    // Runs are half-open, so an index equal to the end belongs to the next run or is out of
    // bounds.
    if (index >= run.range.location && index < run.range.end()) {
      if (effectiveRange != nullptr) *effectiveRange = run.range;
      return run.attributes;
    }
  }
  throw std::out_of_range("NSAttributedString: index " + std::to_string(index) + " out of bounds (length " +
                          std::to_string(length_) + ")");
}

void NSAttributedString::append(const NSAttributedString& other) {
  // Appending a string to itself reads the runs it is about to grow: take them first.
  const std::vector<Run> appended = other.runs_;
  const std::string text = other.string_;
  const Foundation::NSUInteger length = other.length_;
  for (const auto& run : appended) {
    // Worked example: appending "-3" to "10" shifts its run {0, 2} by the old length 2, giving {2,
    // 2}.
    const Foundation::NSRange range{length_ + run.range.location, run.range.length};
    // A run merges only when it starts exactly where the last one ends and its attributes are
    // equal, which keeps adjacent runs distinct.
    if (!runs_.empty() && runs_.back().range.end() == range.location &&
        attributesEqual(runs_.back().attributes, run.attributes)) {
      runs_.back().range.length += range.length;
    } else {
      runs_.push_back(Run{range, run.attributes});
    }
  }
  // The text and length grow only after the loop, because each shifted range must use the old
  // length.
  string_ += text;
  length_ += length;
}

}  // namespace AppKit
