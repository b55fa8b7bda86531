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

}  // namespace Foundation
