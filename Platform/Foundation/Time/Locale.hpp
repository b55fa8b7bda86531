#pragma once
// Locale: a named set of cultural conventions (language, region) that formatters follow.
//
//   Foundation::Locale posix("en_US_POSIX");
//   Foundation::Locale::current();  // from LC_ALL, LC_TIME or LANG; "C" and "POSIX" read as en_US_POSIX
//
// A name that ICU cannot take ("Luxembourgish_Luxembourg", say) reads as en_US_POSIX too, so that a
// formatter always has a locale to work in.

#include <string>
#include <string_view>

namespace Foundation {

class Locale {
 public:
  explicit Locale(std::string_view identifier);

  // The user's locale, read from the environment on every call, so a changed environment shows at once.
  [[nodiscard]] static Locale current();

  // The identifier in its canonical ICU form, e.g. "en_US_POSIX" or "de_CH".
  [[nodiscard]] const std::string& identifier() const noexcept { return identifier_; }

  friend bool operator==(const Locale&, const Locale&) = default;

 private:
  std::string identifier_;
};

}  // namespace Foundation
