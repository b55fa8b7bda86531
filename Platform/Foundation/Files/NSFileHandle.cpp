/*
 * Reads a file through a POSIX descriptor that each handle owns from its factory call until
 * closeFile or the destructor closes it. readDataOfLength grows a Data buffer and fills it through
 * readInto, which loops over read(2) until the span is full or the file ends. Reads and seeks
 * throw std::system_error with EBADF once closeFile has set the descriptor to -1. Interrupted open
 * and read calls are retried rather than reported.
 */
#include "Platform/Foundation/Files/NSFileHandle.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Foundation {

namespace {

constexpr NSUInteger firstPiece = 64 * 1024;
// Caps each read(2) request at 1 GiB, so a larger span is filled by several calls.
constexpr NSUInteger maxSystemRead = 1 << 30;

int openForReading(const std::filesystem::path& path) {
  for (;;) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0 || errno != EINTR) return descriptor;
  }
}

// Reads errno at the moment it throws, so it must run right after the failing call, before
// anything else can change errno.
[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForReadingFromURL(const URL& url) {
  const int descriptor = openForReading(url.path());
  if (descriptor < 0) throwErrno("The file could not be opened");
  // The constructor is private, so std::make_shared cannot reach it and the handle is built with
  // new.
  return std::shared_ptr<NSFileHandle>(new NSFileHandle(descriptor));
}

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForReadingAtPath(const std::filesystem::path& path) {
  const int descriptor = openForReading(path);
  if (descriptor < 0) return nullptr;
  return std::shared_ptr<NSFileHandle>(new NSFileHandle(descriptor));
}

NSFileHandle::~NSFileHandle() { closeFile(); }

Data NSFileHandle::readDataOfLength(NSUInteger length) {
  if (descriptor_ < 0) throw std::system_error(EBADF, std::generic_category(), "The file handle is closed");
  Data data;
  // Grow by doubling from a modest first piece, so that a huge length over a small file costs no
  // more than the file.
  std::size_t filled = 0;
  while (filled < length) {
    // For length 200000 over a 100000-byte file, the first piece of 65536 is filled whole. The
    // next capacity is min(200000, 131072) = 131072, and that read stops at 100000, so the loop
    // breaks and the data is cut back to 100000.
    const std::size_t capacity = std::min<NSUInteger>(length, std::max<NSUInteger>(firstPiece, 2 * filled));
    data.resize(capacity);
    const std::size_t count = readInto(std::span(data).subspan(filled));
    filled += count;
    if (filled < capacity) break;
  }
  data.resize(filled);
  return data;
}

NSUInteger NSFileHandle::readInto(std::span<std::uint8_t> bytes) {
  if (descriptor_ < 0) throw std::system_error(EBADF, std::generic_category(), "The file handle is closed");
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto count = ::read(descriptor_, bytes.data() + filled, std::min(bytes.size() - filled, maxSystemRead));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throwErrno("The file could not be read");
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

void NSFileHandle::seekToFileOffset(std::uint64_t offset) {
  if (descriptor_ < 0) throw std::system_error(EBADF, std::generic_category(), "The file handle is closed");
  if (::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) throwErrno("The file offset could not be set");
}

void NSFileHandle::closeFile() noexcept {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace Foundation
