#include "Platform/Foundation/Time/Locale.hpp"

#include <unicode/locid.h>

#include <array>
#include <cstdlib>

namespace Foundation {
namespace {

// "en_CA.UTF-8@euro" -> "en_CA": the code set and modifier say nothing about formatting conventions.
std::string_view withoutCodeSet(std::string_view name) {
  return name.substr(0, name.find_first_of(".@"));
}

std::string environmentLocaleName() {
  for (const char* variable : std::to_array({"LC_ALL", "LC_TIME", "LANG"})) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return std::string(withoutCodeSet(value));
    }
  }
  return {};
}

}  // namespace

Locale::Locale(std::string_view identifier) {
  const std::string name(identifier);
  if (name.empty() || name == "C" || name == "POSIX") {
    identifier_ = "en_US_POSIX";
    return;
  }
  // A name that ICU cannot hold (a language part of 12 letters or more, a malformed keyword list) would
  // leave every formatter without a locale; it reads as an unset locale does, as the C library's would.
  const icu::Locale canonical = icu::Locale::createCanonical(name.c_str());
  identifier_ = canonical.isBogus() ? "en_US_POSIX" : canonical.getName();
}

Locale Locale::current() { return Locale(environmentLocaleName()); }

}  // namespace Foundation
