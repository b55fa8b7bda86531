/*
 * Answers every value with an engaged but empty string, never nullopt.
 */
#include "Support/EmptyFormatter.hpp"

namespace Support {

std::optional<std::string> EmptyFormatter::string(const Foundation::Any&) const { return std::string(); }

}  // namespace Support
