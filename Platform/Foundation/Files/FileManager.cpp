#include "Platform/Foundation/Files/FileManager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>

namespace Foundation {
namespace {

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

using ReadFailure = FileManager::ReadFailure;

// The first folder on the way to the path that cannot be entered: the one in which looking up the next
// step is refused.
std::optional<std::string> folderNotEntered(const std::string& path) {
  for (auto slash = path.find('/'); slash != std::string::npos && slash + 1 < path.size(); slash = path.find('/', slash + 1)) {
    const auto next = path.find('/', slash + 1);
    struct stat status {};
    if (::stat(path.substr(0, next).c_str(), &status) != 0 && errno == EACCES) {
      return slash == 0 ? std::string("/") : path.substr(0, slash);
    }
  }
  return std::nullopt;
}

// Why the path could not be followed to anything, from the system's error.
ReadFailure failureToFollow(const std::string& path, int error) {
  if (error == ELOOP) {
    return ReadFailure{ReadFailure::Reason::linkLoop, error};
  }
  if (error == ENOENT) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return ReadFailure{ReadFailure::Reason::noSuchFile};
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return ReadFailure{ReadFailure::Reason::danglingLink, error, std::move(target)};
  }
  if (error == EACCES) {
    if (auto folder = folderNotEntered(path)) {
      return ReadFailure{ReadFailure::Reason::folderNotEntered, error, std::move(*folder)};
    }
  }
  return ReadFailure{ReadFailure::Reason::unreadable, error};
}

// Reads to the end of the file into one buffer, sized by what the file said it holds and one byte more, so
// that the end shows without a second buffer. The size is only a hint: a file that grows while it is read
// grows the buffer, up to the limit; past it there is no content. The buffer has FileManager::spareRoom
// bytes more, so that a reader that reads past the end (a parser) can take it where it lies.
std::variant<Data, ReadFailure> readToEnd(int descriptor, std::size_t expected, std::size_t limit) {
  constexpr std::size_t smallestGrowth = 64 * 1024;
  constexpr std::size_t readStep = 256 * 1024;
  const std::size_t ceiling = limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  const std::size_t size = std::min(expected, limit) + 1;
  Data data;
  data.reserve(size + FileManager::spareRoom);
  std::size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      // Up to the size expected, then on as the file grows; a step at a time, so that the zeros each
      // step is made with are still in cache when the read writes over them.
      const std::size_t wanted = used < size ? size : used + std::max(used, smallestGrowth);
      data.resize(std::min({ceiling, wanted, used + readStep}));
    }
    const ssize_t count = ::read(descriptor, data.data() + used, data.size() - used);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return ReadFailure{ReadFailure::Reason::unreadable, errno};
    }
    if (count == 0) {
      data.resize(used);
      return data;
    }
    used += static_cast<std::size_t>(count);
    if (used > limit) {
      return ReadFailure{ReadFailure::Reason::tooLarge};
    }
  }
}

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
  return contents(path, std::numeric_limits<std::size_t>::max());
}

std::optional<Data> FileManager::contents(std::string_view path, std::size_t limit) const {
  auto content = read(path, limit);
  return std::holds_alternative<Data>(content) ? std::optional(std::get<Data>(std::move(content))) : std::nullopt;
}

std::variant<Data, FileManager::ReadFailure> FileManager::read(std::string_view path, std::size_t limit) const {
  if (hasNul(path)) {
    return ReadFailure{ReadFailure::Reason::noSuchFile};
  }
  // Not blocking, so that a FIFO in the file's place is refused instead of waited on.
  const std::string name(path);
  const FileDescriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (file.get() < 0) {
    return failureToFollow(name, errno);
  }
  if (::fstat(file.get(), &status) != 0) {
    return ReadFailure{ReadFailure::Reason::unreadable, errno};
  }
  if (!S_ISREG(status.st_mode)) {
    return ReadFailure{ReadFailure::Reason::notARegularFile};
  }
  if (static_cast<std::uintmax_t>(status.st_size) > limit) {
    return ReadFailure{ReadFailure::Reason::tooLarge};
  }
  try {
    return readToEnd(file.get(), static_cast<std::size_t>(status.st_size), limit);
  } catch (const std::bad_alloc&) {
    return ReadFailure{ReadFailure::Reason::outOfMemory};  // more than this process may hold
  }
}

FileManager::ReadFailure FileManager::whyMissing(std::string_view path) const {
  if (hasNul(path)) {
    return ReadFailure{ReadFailure::Reason::noSuchFile};
  }
  const std::string name(path);
  struct stat status {};
  // Something there now came after the question: there was no such file when it was asked.
  return ::stat(name.c_str(), &status) == 0 ? ReadFailure{ReadFailure::Reason::noSuchFile} : failureToFollow(name, errno);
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
