/*
 * The base string(for:) has no text for any value, so it returns nullopt.
 */
#include "Platform/Foundation/Formatting/NSFormatter.hpp"

namespace Foundation {

std::optional<std::string> NSFormatter::string(const Any&) const { return std::nullopt; }

}  // namespace Foundation
