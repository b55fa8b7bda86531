#pragma once
// Data: a byte buffer, owned and copied as a value.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Foundation {

using Data = std::vector<std::uint8_t>;

[[nodiscard]] inline Data dataFromString(std::string_view text) { return Data(text.begin(), text.end()); }
[[nodiscard]] inline std::string_view stringView(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

namespace detail {

// The value of a base64 digit (A-Z, a-z, 0-9, '+', '/'), or -1 for any other character.
[[nodiscard]] constexpr int base64Digit(char character) noexcept {
  if (character >= 'A' && character <= 'Z') return character - 'A';
  if (character >= 'a' && character <= 'z') return character - 'a' + 26;
  if (character >= '0' && character <= '9') return character - '0' + 52;
  if (character == '+') return 62;
  if (character == '/') return 63;
  return -1;
}

}  // namespace detail

}  // namespace Foundation
