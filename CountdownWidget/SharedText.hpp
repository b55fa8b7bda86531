#pragma once
// SharedText: an immutable text whose copies share one buffer. The entries of a countdown all carry their
// activity's name; sharing it, 61 entries cost one name, however long the schedule made it.
//
//   TESKWidgetExtension::SharedText name(std::string(10'000'000, 'x'));
//   auto copy = name;  // no new buffer
//   copy == name.str();

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace TESKWidgetExtension {

class SharedText {
 public:
  // Implicit both ways, so that it stands where a text is given or asked for.
  SharedText() = default;
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}

  [[nodiscard]] const std::string& str() const noexcept {
    static const std::string empty;
    return text_ ? *text_ : empty;
  }
  operator const std::string&() const noexcept { return str(); }

  friend bool operator==(const SharedText& left, const SharedText& right) noexcept {
    return left.text_ == right.text_ || left.str() == right.str();
  }
  friend bool operator==(const SharedText& left, std::string_view right) noexcept { return left.str() == right; }
  friend bool operator==(const SharedText& left, const std::string& right) noexcept { return left.str() == right; }
  friend bool operator==(const SharedText& left, const char* right) noexcept { return left.str() == right; }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

 private:
  std::shared_ptr<const std::string> text_;
};

}  // namespace TESKWidgetExtension
