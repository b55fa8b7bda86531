#pragma once
// NSKeyedUnarchiver: reads a keyed archive (binary or XML property list) written here or by the
// platform, with secure coding: an object is decoded as the first class of its "$classname" and
// "$classes" that this side has (allowed by the caller, or known to the process through
// NSCodingClassRegistration), and only when that class is, or derives from, an allowed class. So an
// archived subclass comes back as itself where its superclass is allowed, and only allowed classes and
// their subclasses ever run their initWithCoder on the data.
//
//   auto color = Foundation::NSKeyedUnarchiver::unarchivedObjectOfClass<AppKit::NSColor>(
//       AppKit::NSColor::codingClass(), data);   // throws NSCoderError on damaged or foreign data
//
// Damaged input (a truncated plist, a UID out of range, a cycle of references, a wrong type under a
// key) throws NSCoderError; nesting deeper than maximumDepth is refused rather than followed.
// See NSKeyedArchiver.hpp for archiving a class of one's own.

#include <cstddef>
#include <memory>
#include <span>

#include "Platform/Foundation/Archiving/NSCoder.hpp"

namespace Foundation {

class NSKeyedUnarchiver final : public NSCoder {
 public:
  // How many objects may be decoded inside one another.
  static constexpr std::size_t maximumDepth = 64;

  // initForReadingFromData:error:. Throws NSCoderError when the data is not a keyed archive.
  explicit NSKeyedUnarchiver(std::span<const std::uint8_t> data);
  ~NSKeyedUnarchiver() override;

  // The root object as one of the allowed classes (unarchivedObjectOfClasses:fromData:error:); nullptr
  // when the root is "$null" or its class refused the record. Throws NSCoderError for damaged data, a
  // missing root or a root of a class not allowed.
  [[nodiscard]] static std::shared_ptr<const NSSecureCoding> unarchivedObjectOfClasses(
      std::span<const NSCodingClass* const> allowed, std::span<const std::uint8_t> data);
  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> unarchivedObjectOfClass(const NSCodingClass& allowed,
                                                                       std::span<const std::uint8_t> data) {
    const NSCodingClass* const classes[] = {&allowed};
    return std::dynamic_pointer_cast<const T>(unarchivedObjectOfClasses(classes, data));
  }

  [[nodiscard]] bool containsValueForKey(std::string_view key) const override;
  using NSCoder::decodeObjectOfClasses;
  [[nodiscard]] std::shared_ptr<const NSSecureCoding> decodeObjectOfClasses(
      std::span<const NSCodingClass* const> allowed, std::string_view key) override;
  [[nodiscard]] std::optional<std::string> decodeStringForKey(std::string_view key) override;
  [[nodiscard]] bool decodeBoolForKey(std::string_view key) override;
  [[nodiscard]] std::int64_t decodeInt64ForKey(std::string_view key) override;
  [[nodiscard]] double decodeDoubleForKey(std::string_view key) override;
  [[nodiscard]] std::optional<Data> decodeBytesForKey(std::string_view key) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Foundation
