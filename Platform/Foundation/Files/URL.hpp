#pragma once
// URL: the location of a file, held as an absolute path. Path components are appended one at a time.
//
//   auto folder = Foundation::URL::fileURL("/srv/group").appendingPathComponent("WidgetData");
//   folder.appendingPathComponent("widgetData", Foundation::UTType::json()).path();
//   // "/srv/group/WidgetData/widgetData.json"

#include <string>
#include <string_view>

#include "Platform/Foundation/Files/UTType.hpp"

namespace Foundation {

class URL {
 public:
  [[nodiscard]] static URL fileURL(std::string path) { return URL(std::move(path)); }

  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  [[nodiscard]] std::string lastPathComponent() const;

  [[nodiscard]] URL appendingPathComponent(std::string_view component) const;
  // Appends the component and, unless it already ends in it, the type's file-name extension.
  [[nodiscard]] URL appendingPathComponent(std::string_view component, const UTType& contentType) const;

  friend bool operator==(const URL&, const URL&) = default;

 private:
  explicit URL(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace Foundation
