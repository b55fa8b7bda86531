#pragma once
// NSFileHandle: an open file read in pieces of a chosen length, with a position that can be moved.
//
//   auto handle = Foundation::NSFileHandle::fileHandleForReadingAtPath("/tmp/lines.txt");  // null if it fails
//   const Foundation::Data chunk = handle->readDataOfLength(4096);   // empty at the end of the file
//   const auto count = handle->readInto(std::span(buffer, 4096));     // 0 at the end of the file
//   handle->seekToFileOffset(0);
//   handle->closeFile();
//
// Read errors are thrown as std::system_error, as the platform raises them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/NSRange.hpp"
#include "Platform/Foundation/Files/URL.hpp"

namespace Foundation {

class NSFileHandle {
 public:
  // Opens the file for reading; throws std::system_error when it cannot be opened.
  [[nodiscard]] static std::shared_ptr<NSFileHandle> fileHandleForReadingFromURL(const URL& url);
  // Opens the file for reading; null when it cannot be opened.
  [[nodiscard]] static std::shared_ptr<NSFileHandle> fileHandleForReadingAtPath(const std::filesystem::path& path);

  ~NSFileHandle();
  NSFileHandle(const NSFileHandle&) = delete;
  NSFileHandle& operator=(const NSFileHandle&) = delete;

  // Up to `length` bytes from the current position: fewer only at the end of the file, none after it.
  // Memory grows with what the file delivers, not with what was asked for.
  [[nodiscard]] Data readDataOfLength(NSUInteger length);
  // Fills `bytes` from the current position, straight into the caller's memory: fewer only at the end
  // of the file. Gives the number of bytes read.
  [[nodiscard]] NSUInteger readInto(std::span<std::uint8_t> bytes);
  void seekToFileOffset(std::uint64_t offset);
  // Closes the file; later reads and seeks throw. Closing again does nothing.
  void closeFile() noexcept;

 private:
  explicit NSFileHandle(int descriptor) noexcept : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace Foundation
