#pragma once
// characters: a text split into its characters as the platform's strings count them, one grapheme
// cluster each ("e" followed by a combining accent is one character; so is a flag emoji).
//
//   Foundation::characters("2.5µV");  // {"2", ".", "5", "µ", "V"}

#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

[[nodiscard]] std::vector<std::string> characters(std::string_view text);

}  // namespace Foundation
