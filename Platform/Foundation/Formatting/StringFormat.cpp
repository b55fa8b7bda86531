#include "Platform/Foundation/Formatting/StringFormat.hpp"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace Foundation {
namespace {

constexpr std::size_t largestField = 1000;  // width and precision; keeps every text short
constexpr std::size_t mostArguments = 2;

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

// Where the flags of one conversion lie in the format.
struct Flags {
  std::size_t begin;
  std::size_t end;
};

struct Conversions {
  std::array<Flags, mostArguments> flags;
  std::size_t count = 0;
};

// The double conversions of `format`, or nullopt when it has any other kind or more than `available`.
// Every flag the platform's printf knows is accepted; the grouping flag "'" groups nothing in the C
// locale that the text is written in.
std::optional<Conversions> doubleConversions(std::string_view format, std::size_t available) {
  Conversions conversions;
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (format[at] != '%') continue;
    if (++at < format.size() && format[at] == '%') continue;
    const std::size_t flagsBegin = at;
    while (at < format.size() && std::string_view("-+ #0'").find(format[at]) != std::string_view::npos) ++at;
    const Flags flags{flagsBegin, at};
    if (!skipNumber(format, at)) return std::nullopt;
    if (at < format.size() && format[at] == '.' && !skipNumber(format, ++at)) return std::nullopt;
    if (at < format.size() && format[at] == 'l') ++at;
    if (at >= format.size() || std::string_view("fFeEgGaA").find(format[at]) == std::string_view::npos)
      return std::nullopt;
    if (conversions.count == available) return std::nullopt;
    conversions.flags[conversions.count++] = flags;
  }
  return conversions;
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

// The platform's printf writes every NaN as "nan" (or "NAN"), with no sign whatever its sign bit and
// whatever the "+" and " " flags ask; glibc writes "-nan", "+nan" and " nan". So a NaN is passed
// without its sign bit, and the sign flags of its conversion are dropped.
void writeNaNsWithoutSign(std::string& format, const Conversions& conversions, std::span<double> values) {
  for (std::size_t index = conversions.count; index-- > 0;) {
    if (!std::isnan(values[index])) continue;
    values[index] = std::fabs(values[index]);
    const auto [begin, end] = conversions.flags[index];
    std::size_t kept = begin;
    for (std::size_t at = begin; at < end; ++at)
      if (format[at] != '+' && format[at] != ' ') format[kept++] = format[at];
    format.erase(kept, end - kept);
  }
}

}  // namespace

std::optional<std::string> stringWithFormat(std::string_view format, std::span<const double> arguments) {
  if (format.find('\0') != std::string_view::npos || arguments.size() > mostArguments) return std::nullopt;
  const auto conversions = doubleConversions(format, arguments.size());
  if (!conversions) return std::nullopt;
  std::string text(format);
  std::array<double, mostArguments> values{};
  std::copy(arguments.begin(), arguments.end(), values.begin());
  writeNaNsWithoutSign(text, *conversions, values);
  // Arguments beyond the format's conversions are ignored, as printf ignores them.
  switch (arguments.size()) {
    case 0: return formatted(text);
    case 1: return formatted(text, values[0]);
    default: return formatted(text, values[0], values[1]);
  }
}

}  // namespace Foundation
