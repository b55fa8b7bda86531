/*
 * Keeps the bytes in a Data vector and implements search, copying and in-place edits over it.
 * Every method that takes an NSRange checks it with checkRange first and throws std::out_of_range
 * when it runs past the end. appendData and replaceBytesInRange use holds to spot a source that
 * points into the vector itself. They copy such a source first, because insert and erase may
 * reallocate or shift the bytes being read.
 */
#include "Platform/Foundation/Files/NSMutableData.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace Foundation {

namespace {

// NSMutableData(10'000'000) reserves only 1 MiB; the vector still grows past that as bytes arrive.
constexpr NSUInteger maxReservedCapacity = 1 << 20;

void checkRange(NSRange range, NSUInteger length) {
  // Subtracting instead of adding keeps the test from wrapping: for length 10, {8, UINT64_MAX} is
  // rejected, where 8 + UINT64_MAX would wrap to 7. An empty range at the end, {10, 0}, passes.
  if (range.location > length || range.length > length - range.location)
    throw std::out_of_range("NSMutableData: range beyond the end of the data");
}

}  // namespace

NSMutableData::NSMutableData(NSUInteger capacity) { bytes_.reserve(std::min(capacity, maxReservedCapacity)); }

NSRange NSMutableData::rangeOfData(std::span<const std::uint8_t> needle, SearchOptions, NSRange range) const {
  checkRange(range, length());
  constexpr NSRange notFound{static_cast<NSUInteger>(NSNotFound), 0};
  if (needle.empty() || needle.size() > range.length) return notFound;
  const std::uint8_t* first = bytes_.data() + range.location;
  const void* found = needle.size() == 1 ? std::memchr(first, needle.front(), range.length)
                                         : ::memmem(first, range.length, needle.data(), needle.size());
  if (found == nullptr) return notFound;
  // The offset is counted from the buffer's start, not from range.location: "b" in "abcb" within
  // {2, 2} gives {3, 1}.
  return {static_cast<NSUInteger>(static_cast<const std::uint8_t*>(found) - bytes_.data()), needle.size()};
}

Data NSMutableData::subdataWithRange(NSRange range) const {
  checkRange(range, length());
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(range.location);
  return Data(first, first + static_cast<std::ptrdiff_t>(range.length));
}

bool NSMutableData::holds(const std::uint8_t* bytes) const noexcept {
  // std::less orders pointers into different objects too.
  return !std::less<const std::uint8_t*>()(bytes, bytes_.data()) &&
         std::less<const std::uint8_t*>()(bytes, bytes_.data() + bytes_.size());
}

void NSMutableData::appendData(std::span<const std::uint8_t> other) {
  if (!other.empty() && holds(other.data())) {
    // The buffer's own bytes: a copy keeps them through the move the growth may make.
    const Data copy(other.begin(), other.end());
    bytes_.insert(bytes_.end(), copy.begin(), copy.end());
    return;
  }
  bytes_.insert(bytes_.end(), other.begin(), other.end());
}

void NSMutableData::replaceBytesInRange(NSRange range, const std::uint8_t* replacement, NSUInteger replacementLength) {
  checkRange(range, length());
  if (replacement == nullptr) replacementLength = 0;
  // The buffer's own bytes are taken as they were before the edit moves them.
  const Data copy = replacementLength > 0 && holds(replacement) ? Data(replacement, replacement + replacementLength)
                                                                : Data();
  if (!copy.empty()) replacement = copy.data();
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(range.location);
  const auto kept = bytes_.erase(first, first + static_cast<std::ptrdiff_t>(range.length));
  // erase returns the position just after the removed bytes. "abcdef" with {1, 2} and "XYZ"
  // becomes "adef", then "aXYZdef".
  if (replacementLength > 0) bytes_.insert(kept, replacement, replacement + replacementLength);
}

}  // namespace Foundation
