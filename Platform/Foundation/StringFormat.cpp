#include "Platform/Foundation/StringFormat.hpp"

#include <locale.h>

#include <cstdio>
#include <string>

namespace Foundation {
namespace {

constexpr std::size_t largestField = 1000;  // width and precision; keeps every text short

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at `at`; false when it is longer than largestField allows.
bool skipNumber(std::string_view format, std::size_t& at) {
  std::size_t value = 0;
  while (at < format.size() && isDigit(format[at])) {
    value = value * 10 + static_cast<std::size_t>(format[at] - '0');
    if (value > largestField) return false;
    ++at;
  }
  return true;
}

// The number of double conversions in `format`, or nullopt when it has any other kind.
std::optional<std::size_t> doubleConversions(std::string_view format) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (format[at] != '%') continue;
    if (++at < format.size() && format[at] == '%') continue;
    while (at < format.size() && std::string_view("-+ #0").find(format[at]) != std::string_view::npos) ++at;
    if (!skipNumber(format, at)) return std::nullopt;
    if (at < format.size() && format[at] == '.' && !skipNumber(format, ++at)) return std::nullopt;
    if (at < format.size() && format[at] == 'l') ++at;
    if (at >= format.size() || std::string_view("fFeEgGaA").find(format[at]) == std::string_view::npos)
      return std::nullopt;
    ++count;
  }
  return count;
}

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Formats in the C locale for this thread only, so other threads keep theirs.
template <class... Doubles>
std::string formatted(const std::string& format, Doubles... values) {
  const locale_t previous = uselocale(cLocale());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"  // the format was checked above
  const int length = std::snprintf(nullptr, 0, format.c_str(), values...);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::snprintf(text.data(), text.size() + 1, format.c_str(), values...);
#pragma GCC diagnostic pop
  uselocale(previous);
  return text;
}

}  // namespace

std::optional<std::string> stringWithFormat(std::string_view format, std::span<const double> arguments) {
  if (format.find('\0') != std::string_view::npos) return std::nullopt;
  const auto conversions = doubleConversions(format);
  if (!conversions || *conversions != arguments.size() || arguments.size() > 2) return std::nullopt;
  const std::string text(format);
  switch (arguments.size()) {
    case 0: return formatted(text);
    case 1: return formatted(text, arguments[0]);
    default: return formatted(text, arguments[0], arguments[1]);
  }
}

}  // namespace Foundation
