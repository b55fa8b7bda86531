#pragma once
// PowerFormatter: writes a double as a whole number (1 <= |v| < 100) or as a mantissa and a power of ten
// with superscript digits, for axis labels and tiny or huge quantities.
//
//   Support::PowerFormatter formatter;
//   formatter.string(Foundation::Any(42.9));    // "42"
//   formatter.string(Foundation::Any(2.5e-3));  // "2.5∙10⁻³"
//   formatter.string(Foundation::Any(1000.0));  // "10³"
//   formatter.string(Foundation::Any(2.5f));    // "": the value must be a double

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Formatting/NSFormatter.hpp"

namespace Support {

class PowerFormatter : public Foundation::NSFormatter {
 public:
  PowerFormatter() = default;
  explicit PowerFormatter(Foundation::NSCoder& coder) : NSFormatter(coder) {}
  // init?(coder:): the base formatter's creation from an archive.
  [[nodiscard]] static std::unique_ptr<PowerFormatter> initWithCoder(Foundation::NSCoder& coder) {
    return std::make_unique<PowerFormatter>(coder);
  }

  // The text of a double (a number object that bridges to one counts); the empty text for no value or
  // another type. An infinity has no power of ten and gives nullopt, which callers show as "?".
  [[nodiscard]] std::optional<std::string> string(const Foundation::Any& value) const override;
};

}  // namespace Support
