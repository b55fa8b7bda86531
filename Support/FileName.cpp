/*
 * Cuts a name, or a URL's last path component, at its first point.
 */
#include "Support/FileName.hpp"

namespace Support {

std::optional<std::string> removeExtension(std::string_view from) {
  // With no point, find gives npos and substr keeps the whole text.
  return std::string(from.substr(0, from.find('.')));
}

std::optional<std::string> extractFileName(const std::optional<Foundation::URL>& from) {
  if (!from) return std::nullopt;
  return removeExtension(from->lastPathComponent());
}

}  // namespace Support
