#pragma once
// FileManager: questions to the file system, and the shared containers of application groups.
//
// An application group's container is $XDG_DATA_HOME/group-containers/<identifier> (XDG_DATA_HOME
// defaults to ~/.local/share). The identifier must be one plain path component: an empty one, ".", "..",
// or one holding "/" or NUL has no container.
//
//   const auto& files = Foundation::FileManager::defaultManager();
//   if (auto container = files.containerURL("group.org.example.shared")) { ... }

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/URL.hpp"

namespace Foundation {

class FileManager {
 public:
  [[nodiscard]] static const FileManager& defaultManager();

  // Whether anything (file, folder, ...) is at the path.
  [[nodiscard]] bool fileExists(std::string_view path) const;
  // The whole content of the regular file at the path; none when it is missing, not a regular file,
  // cannot be read or does not fit in the memory the process may take. Unless the file grew while it
  // was read, the content's capacity leaves spareRoom bytes past its end.
  [[nodiscard]] std::optional<Data> contents(std::string_view path) const;
  static constexpr std::size_t spareRoom = 64;
  // The same, and none for a file of more than limit bytes, however large it says it is.
  [[nodiscard]] std::optional<Data> contents(std::string_view path, std::size_t limit) const;

  // Why a path gave no content. The path cannot be followed when a folder on the way cannot be entered
  // (folderNotEntered), when it ends in a link to nothing (danglingLink), or when links on the way to it
  // lead round in a loop (linkLoop).
  struct ReadFailure {
    enum class Reason { noSuchFile, notARegularFile, unreadable, tooLarge, outOfMemory, folderNotEntered, danglingLink, linkLoop };
    Reason reason;
    int error = 0;      // the system's error number, for unreadable
    std::string place = {};  // the folder that cannot be entered; the dangling link's target
    friend bool operator==(const ReadFailure&, const ReadFailure&) = default;
  };
  // The content as contents(path, limit) gives it, or why there is none.
  [[nodiscard]] std::variant<Data, ReadFailure> read(std::string_view path, std::size_t limit) const;
  // Why fileExists(path) finds nothing: noSuchFile, or what keeps the path from being followed.
  [[nodiscard]] ReadFailure whyMissing(std::string_view path) const;
  // The container of the application group, whether or not it exists yet; none for an identifier that is
  // not a single safe path component or when no data folder can be found.
  [[nodiscard]] std::optional<URL> containerURL(std::string_view securityApplicationGroupIdentifier) const;
};

}  // namespace Foundation
