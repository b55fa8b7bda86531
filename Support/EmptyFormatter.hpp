#pragma once
// EmptyFormatter: a formatter that writes nothing, for axes that carry no labels.
//
//   Support::EmptyFormatter().string(Foundation::Any(3.0));  // ""

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Formatting/NSFormatter.hpp"

namespace Support {

class EmptyFormatter : public Foundation::NSFormatter {
 public:
  EmptyFormatter() = default;
  explicit EmptyFormatter(Foundation::NSCoder& coder) : NSFormatter(coder) {}
  // init?(coder:): the base formatter's creation from an archive.
  [[nodiscard]] static std::unique_ptr<EmptyFormatter> initWithCoder(Foundation::NSCoder& coder) {
    return std::make_unique<EmptyFormatter>(coder);
  }

  // The empty text for every value, none included.
  [[nodiscard]] std::optional<std::string> string(const Foundation::Any& value) const override;
};

}  // namespace Support
