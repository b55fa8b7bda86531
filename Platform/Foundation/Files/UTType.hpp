#pragma once
// UTType: a uniform type identifier, the kind of content a file holds ("public.json"), with the file-name
// extension that marks it.
//
//   Foundation::UTType::json().preferredFilenameExtension();  // "json"

#include <string>
#include <string_view>

namespace Foundation {

class UTType {
 public:
  [[nodiscard]] static const UTType& json();

  [[nodiscard]] const std::string& identifier() const noexcept { return identifier_; }
  [[nodiscard]] const std::string& preferredFilenameExtension() const noexcept { return extension_; }

  friend bool operator==(const UTType&, const UTType&) = default;

 private:
  UTType(std::string identifier, std::string extension)
      : identifier_(std::move(identifier)), extension_(std::move(extension)) {}
  std::string identifier_;
  std::string extension_;
};

inline const UTType& UTType::json() {
  static const UTType type("public.json", "json");
  return type;
}

}  // namespace Foundation
