#pragma once
// Bundle: the folder a program ships in, with its information dictionary read from the Info.plist in that
// folder (XML or binary property list). The main bundle is the folder of the running executable.
//
//   const auto& bundle = Foundation::Bundle::main();
//   if (auto value = bundle.object("TeskAppGroup")) {
//     if (const auto* text = std::get_if<std::string>(&*value)) { ... }
//   }

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Foundation/Files/URL.hpp"

namespace Foundation {

class Bundle {
 public:
  // A value of the information dictionary. Arrays, dictionaries, dates and data are there but their
  // content is not offered: nothing reads them.
  struct OtherValue {
    friend bool operator==(OtherValue, OtherValue) = default;
  };
  // Integers from 2^63 to 2^64-1 are std::uint64_t, all others std::int64_t.
  using InfoValue = std::variant<std::string, bool, std::int64_t, std::uint64_t, double, OtherValue>;
  using InfoDictionary = std::map<std::string, InfoValue, std::less<>>;

  // Reads <bundleURL>/Info.plist at once. A missing, oversized, malformed or too deeply nested one, or
  // one whose top level is not a dictionary, leaves the bundle without an information dictionary.
  explicit Bundle(URL bundleURL);

  [[nodiscard]] static const Bundle& main();

  [[nodiscard]] const URL& bundleURL() const noexcept { return bundleURL_; }
  [[nodiscard]] const std::optional<InfoDictionary>& infoDictionary() const noexcept { return infoDictionary_; }
  [[nodiscard]] std::optional<InfoValue> object(std::string_view infoDictionaryKey) const;

 private:
  URL bundleURL_;
  std::optional<InfoDictionary> infoDictionary_;
};

}  // namespace Foundation
