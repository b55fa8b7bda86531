#include "Platform/Foundation/Coding/CodingValue.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Foundation {

const CodingValue* CodingValue::find(std::string_view key) const noexcept {
  const auto* entries = get<Dictionary>();
  return entries ? Foundation::find(*entries, key) : nullptr;
}

const CodingValue* find(const CodingValue::Dictionary& dictionary, std::string_view key) noexcept {
  for (const auto& [name, value] : dictionary) {
    if (name == key) return &value;
  }
  return nullptr;
}

CodingValue& insertOrAssign(CodingValue::Dictionary& dictionary, std::string_view key, CodingValue value) {
  for (auto& [name, existing] : dictionary) {
    if (name == key) return existing = std::move(value);
  }
  return dictionary.emplace_back(std::string(key), std::move(value)).second;
}

namespace {

// Places the shortest round-trip digits of a finite, non-zero magnitude: plain decimal from 1e-4 up to
// 2^53, exponential (with a signed exponent of at least two digits) outside that range.
std::string layOut(std::string_view digits, int exponent, bool exponential) {
  if (exponential) {
    std::string text(digits.substr(0, 1));
    if (digits.size() > 1) text.append(".").append(digits.substr(1));
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
  }
  const int integerDigits = exponent + 1;
  if (integerDigits <= 0) return "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + std::string(digits);
  if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
    return std::string(digits) + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
  }
  const auto split = static_cast<std::size_t>(integerDigits);
  return std::string(digits.substr(0, split)) + "." + std::string(digits.substr(split));
}

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific).ptr;
  const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));  // d.ddde±XX
  const auto marker = scientific.find('e');
  std::string digits(scientific.substr(0, marker));
  if (digits.size() > 1) digits.erase(1, 1);  // drop the point
  const int exponent = std::atoi(std::string(scientific.substr(marker + 1)).c_str());

  constexpr double twoToThe53 = 9007199254740992.0;
  const bool exponential = std::fabs(value) > twoToThe53 || exponent < -4;
  return (value < 0 ? "-" : "") + layOut(digits, exponent, exponential);
}

}  // namespace Foundation
