#pragma once
// AnyCodingKey: a coding key known only at run time. Coding paths and errors hold their keys in this
// form, array positions appear in it ("Index 3"), and a keyed container over AnyCodingKey sees every
// key of a stored dictionary.
//
//   Foundation::AnyCodingKey::index(0).description()
//     // == R"(_CodingKey(stringValue: "Index 0", intValue: 0))"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Foundation {

class AnyCodingKey {
 public:
  explicit AnyCodingKey(std::string stringValue, std::optional<int> intValue = std::nullopt,
                        std::string_view typeName = runTimeName)
      : stringValue_(std::move(stringValue)),
        typeName_(sharedName(typeName)),
        intValue_(intValue.value_or(0)),
        hasIntValue_(intValue.has_value()) {}

  // A stored key's text, made in place (as a container's allKeys() makes every key of a large
  // dictionary): `AnyCodingKey(std::in_place, text)` is `AnyCodingKey(std::string(text))`.
  AnyCodingKey(std::in_place_t, std::string_view stringValue) : stringValue_(stringValue) {}

  // The key of the element at `position` of an unkeyed container.
  [[nodiscard]] static AnyCodingKey index(int position) {
    return AnyCodingKey("Index " + std::to_string(position), position);
  }

  [[nodiscard]] const std::string& stringValue() const noexcept { return stringValue_; }
  [[nodiscard]] std::optional<int> intValue() const noexcept {
    return hasIntValue_ ? std::optional<int>(intValue_) : std::nullopt;
  }
  // The name of the key set the key came from, as descriptions print it ("CodingKeys").
  [[nodiscard]] const std::string& typeName() const noexcept { return typeName_ ? *typeName_ : runTimeNameText(); }

  // The platform's text for a key: CodingKeys(stringValue: "name", intValue: nil)
  [[nodiscard]] std::string description() const {
    return typeName() + "(stringValue: \"" + stringValue_ +
           "\", intValue: " + (hasIntValue_ ? std::to_string(intValue_) : std::string("nil")) + ")";
  }

  friend bool operator==(const AnyCodingKey& left, const AnyCodingKey& right) noexcept {
    return left.stringValue_ == right.stringValue_ && left.intValue() == right.intValue() &&
           left.typeName() == right.typeName();
  }

 private:
  static constexpr std::string_view runTimeName = "_CodingKey";
  static const std::string& runTimeNameText() {
    static const std::string text(runTimeName);
    return text;
  }
  // The name every key made at run time has is held as none, and the usual name of a key set once for
  // all its keys: a large dictionary read by its keys makes a key for each of its entries.
  static std::shared_ptr<const std::string> sharedName(std::string_view name) {
    if (name == runTimeName) return nullptr;
    if (name == "CodingKeys") {
      static const auto usual = std::make_shared<const std::string>("CodingKeys");
      return usual;
    }
    return std::make_shared<const std::string>(name);
  }

  std::string stringValue_;
  std::shared_ptr<const std::string> typeName_;  // none for "_CodingKey"
  int intValue_ = 0;
  bool hasIntValue_ = false;
};

}  // namespace Foundation
