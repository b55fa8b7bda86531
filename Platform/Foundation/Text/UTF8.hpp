#pragma once
// UTF8: whether bytes are well-formed UTF-8, the only texts the stored formats hold.

#include <string_view>

namespace Foundation::detail {

// True for well-formed UTF-8 (NUL included); false for stray, overlong or surrogate sequences.
[[nodiscard]] bool isValidUTF8(std::string_view text) noexcept;

}  // namespace Foundation::detail
