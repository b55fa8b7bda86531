#pragma once
// NSMutableData: a growable byte buffer with the searches and edits of the platform's mutable data.
//
//   Foundation::NSMutableData buffer(4096);                       // empty, room for 4096 bytes
//   buffer.appendData(chunk);
//   const auto found = buffer.rangeOfData(delimiter, {}, {0, buffer.length()});
//   if (found.location != Foundation::NSNotFound) buffer.replaceBytesInRange({0, found.end()}, nullptr, 0);

#include <cstdint>
#include <span>

#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/NSRange.hpp"

namespace Foundation {

class NSMutableData {
 public:
  // Search options; none are used here beyond the default forward search.
  struct SearchOptions {};

  NSMutableData() = default;
  // An empty buffer with room for `capacity` bytes (the room is a hint, capped at 1 MiB).
  explicit NSMutableData(NSUInteger capacity);

  [[nodiscard]] NSUInteger length() const noexcept { return bytes_.size(); }
  [[nodiscard]] const std::uint8_t* bytes() const noexcept { return bytes_.data(); }
  [[nodiscard]] std::span<const std::uint8_t> span() const noexcept { return bytes_; }
  [[nodiscard]] const Data& data() const noexcept { return bytes_; }

  // Appends the bytes, which may be the buffer's own: appendData(span()) doubles it.
  void appendData(std::span<const std::uint8_t> other);
  // The first occurrence of `needle` that lies wholly inside `range`; location NSNotFound when there is
  // none or `needle` is empty. The range must lie within the buffer.
  [[nodiscard]] NSRange rangeOfData(std::span<const std::uint8_t> needle, SearchOptions options, NSRange range) const;
  // A copy of the bytes in `range`, which must lie within the buffer.
  [[nodiscard]] Data subdataWithRange(NSRange range) const;
  // Replaces the bytes in `range` by `length` bytes from `replacement` (none: removes the range). The
  // replacement may lie in the buffer itself: its bytes are taken as they were before the edit.
  void replaceBytesInRange(NSRange range, const std::uint8_t* replacement, NSUInteger replacementLength);
  // Cuts the buffer to `length` bytes, or pads it with zero bytes up to it.
  void setLength(NSUInteger length) { bytes_.resize(length); }

 private:
  // Whether `bytes` points into the buffer's bytes.
  [[nodiscard]] bool holds(const std::uint8_t* bytes) const noexcept;

  Data bytes_;
};

}  // namespace Foundation
