#pragma once
// stringWithFormat: the platform's printf-style String(format:) for the case this system uses, one or
// two doubles. Numbers always use a point as decimal separator, whatever the process locale.
//
//   Foundation::stringWithFormat("%.1fmV", {2.345});      // "2.3mV"
//   Foundation::stringWithFormat("%.0f–%.0f", {1, 2});    // "1–2"
//   Foundation::stringWithFormat("%s", {1.0});            // nullopt
//   Foundation::stringWithFormat("%+.1f", {-NAN});        // "nan": the platform writes no sign on a NaN
//
// A format is accepted only when each of its conversions takes one double (f F e E g G a A, with
// the flags - + space # 0 ', a width and a precision of at most 1000) and there are no more of them
// than arguments; anything else (%s, %n, %d, "*", positions) gives nullopt instead of reading memory
// that is not there. Arguments beyond the conversions are ignored, as printf ignores them.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Foundation {

[[nodiscard]] std::optional<std::string> stringWithFormat(std::string_view format, std::span<const double> arguments);
[[nodiscard]] inline std::optional<std::string> stringWithFormat(std::string_view format,
                                                                 std::initializer_list<double> arguments) {
  return stringWithFormat(format, std::span(arguments.begin(), arguments.size()));
}

}  // namespace Foundation
