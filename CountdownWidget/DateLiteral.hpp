#pragma once
// Date literals: a date written in the code as text, "2024-10-14T16:06:00", read as year, month, day,
// hour, minute and second in UTC by the fixed POSIX conventions, whatever the user's locale.
//
//   const Foundation::Date launch = TESKWidgetExtension::dateFromStringLiteral("2024-10-14T16:06:00");
//
// Only texts written into the program are literals, and the tests read every one of them. A text that
// still does not parse gives the reference date (2001-01-01 00:00:00 UTC) rather than ending the process.

#include <string_view>

#include "Platform/Foundation/Time/Date.hpp"

namespace TESKWidgetExtension {

[[nodiscard]] Foundation::Date dateFromStringLiteral(std::string_view literal);

[[nodiscard]] inline Foundation::Date dateFromUnicodeScalarLiteral(std::string_view literal) {
  return dateFromStringLiteral(literal);
}
[[nodiscard]] inline Foundation::Date dateFromExtendedGraphemeClusterLiteral(std::string_view literal) {
  return dateFromStringLiteral(literal);
}

}  // namespace TESKWidgetExtension
