/*
 * Edits the stored path as a string, without touching the file system.
 */
#include "Platform/Foundation/Files/URL.hpp"

namespace Foundation {

std::string URL::lastPathComponent() const {
  std::string_view path = path_;
  while (path.size() > 1 && path.back() == '/') {
    path.remove_suffix(1);
  }
  const auto slash = path.rfind('/');
  // Trailing slashes are stripped first: "/a/b//" gives "b", "/" stays "/", and a path with no
  // slash is returned whole.
  return std::string(slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1));
}

URL URL::appendingPathComponent(std::string_view component) const {
  std::string path = path_;
  if (path.empty() || path.back() != '/') {
    path += '/';
  }
  path += component;
  return URL(std::move(path));
}

URL URL::appendingPathComponent(std::string_view component, const UTType& contentType) const {
  const std::string suffix = "." + contentType.preferredFilenameExtension();
  // A component that already ends in the suffix is not doubled: "data.json" stays "data.json".
  if (component.ends_with(suffix)) {
    return appendingPathComponent(component);
  }
  return appendingPathComponent(std::string(component) + suffix);
}

}  // namespace Foundation
