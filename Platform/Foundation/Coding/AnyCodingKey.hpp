#pragma once
// AnyCodingKey: a coding key known only at run time. Coding paths and errors hold their keys in this
// form, array positions appear in it ("Index 3"), and a keyed container over AnyCodingKey sees every
// key of a stored dictionary.
//
//   Foundation::AnyCodingKey::index(0).description()
//     // == R"(_CodingKey(stringValue: "Index 0", intValue: 0))"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Foundation {

class AnyCodingKey {
 public:
  explicit AnyCodingKey(std::string stringValue, std::optional<int> intValue = std::nullopt,
                        std::string typeName = "_CodingKey")
      : stringValue_(std::move(stringValue)), intValue_(intValue), typeName_(std::move(typeName)) {}

  // A stored key's text, made in place (as a container's allKeys() makes every key of a large
  // dictionary): `AnyCodingKey(std::in_place, text)` is `AnyCodingKey(std::string(text))`.
  AnyCodingKey(std::in_place_t, std::string_view stringValue) : stringValue_(stringValue), typeName_("_CodingKey") {}

  // The key of the element at `position` of an unkeyed container.
  [[nodiscard]] static AnyCodingKey index(int position) {
    return AnyCodingKey("Index " + std::to_string(position), position);
  }

  [[nodiscard]] const std::string& stringValue() const noexcept { return stringValue_; }
  [[nodiscard]] std::optional<int> intValue() const noexcept { return intValue_; }
  // The name of the key set the key came from, as descriptions print it ("CodingKeys").
  [[nodiscard]] const std::string& typeName() const noexcept { return typeName_; }

  // The platform's text for a key: CodingKeys(stringValue: "name", intValue: nil)
  [[nodiscard]] std::string description() const {
    return typeName_ + "(stringValue: \"" + stringValue_ +
           "\", intValue: " + (intValue_ ? std::to_string(*intValue_) : std::string("nil")) + ")";
  }

  friend bool operator==(const AnyCodingKey&, const AnyCodingKey&) = default;

 private:
  std::string stringValue_;
  std::optional<int> intValue_;
  std::string typeName_;
};

}  // namespace Foundation
