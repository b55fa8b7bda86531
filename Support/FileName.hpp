#pragma once
// File-name texts for plot titles: a name cut at its first point.
//
//   Support::removeExtension("trace.trc");                                      // "trace"
//   Support::extractFileName(Foundation::URL::fileURL("/data/shot7.raw.trc"));  // "shot7"

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Files/URL.hpp"

namespace Support {

// The text before the first "." (the whole text when it has none; never nullopt): "a.b.c" gives "a",
// ".hidden" the empty text.
[[nodiscard]] std::optional<std::string> removeExtension(std::string_view from);

// The last path component of the URL cut at its first "."; nullopt for no URL.
[[nodiscard]] std::optional<std::string> extractFileName(const std::optional<Foundation::URL>& from);

}  // namespace Support
