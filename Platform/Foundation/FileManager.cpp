/*
 * Answers file-system questions: whether anything is at a path, the whole content of a regular
 * file, and where an application group's shared container lives. Paths holding a NUL are refused
 * first, since the C calls would see only the part before it. The container path is the XDG data
 * folder, then group-containers, then the identifier, with no check that it exists.
 */
#include "Platform/Foundation/FileManager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace Foundation {
namespace {

// Closes the held descriptor when it leaves scope, early returns included; a negative one from a
// failed open is left alone, and copying is deleted so it closes once.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  [[nodiscard]] int get() const noexcept { return descriptor_; }

 private:
  int descriptor_;
};

bool isSafePathComponent(std::string_view name) {
  // The two-character view holds '/' and NUL; built from the literal alone it would stop at the
  // NUL and test only '/'.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// XDG asks that a relative XDG_DATA_HOME be ignored.
std::optional<std::string> dataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg);
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/share";
  }
  return std::nullopt;
}

bool hasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

}  // namespace

const FileManager& FileManager::defaultManager() {
  static const FileManager manager;
  return manager;
}

bool FileManager::fileExists(std::string_view path) const {
  if (hasNul(path)) {
    return false;
  }
  struct stat status {};
  return ::stat(std::string(path).c_str(), &status) == 0;
}

std::optional<Data> FileManager::contents(std::string_view path) const {
  if (hasNul(path)) {
    return std::nullopt;
  }
  // Not blocking, so that a FIFO in the file's place is refused instead of waited on.
  const FileDescriptor file(::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  // A failed open, a failed fstat, or a folder, FIFO or device in the file's place all give no
  // content.
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  Data data;
  // st_size only sizes the reservation; the loop reads until read returns 0, so a file that
  // changes size meanwhile is read as it ends up.
  data.reserve(static_cast<std::size_t>(status.st_size));
  std::array<std::uint8_t, 64 * 1024> chunk{};
  for (;;) {
    const ssize_t count = ::read(file.get(), chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return std::nullopt;
    }
    if (count == 0) {
      return data;
    }
    data.insert(data.end(), chunk.begin(), chunk.begin() + count);
  }
}

std::optional<URL> FileManager::containerURL(std::string_view securityApplicationGroupIdentifier) const {
  if (!isSafePathComponent(securityApplicationGroupIdentifier)) {
    return std::nullopt;
  }
  const auto base = dataHome();
  if (!base) {
    return std::nullopt;
  }
  return URL::fileURL(*base).appendingPathComponent("group-containers").appendingPathComponent(securityApplicationGroupIdentifier);
}

}  // namespace Foundation
