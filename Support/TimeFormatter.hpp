#pragma once
// TimeFormatter: writes a single-precision value with the voltage texts of VoltFormatter on a shorter
// ladder (no 1.00mV band), for time axes.
//
//   Support::TimeFormatter formatter;
//   formatter.string(Foundation::Any(0.05f));    // "50.0mV"
//   formatter.string(Foundation::Any(0.0015f));  // "1500µV"

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Formatting/NSFormatter.hpp"

namespace Support {

class TimeFormatter : public Foundation::NSFormatter {
 public:
  TimeFormatter() = default;
  explicit TimeFormatter(Foundation::NSCoder& coder) : NSFormatter(coder) {}
  // init?(coder:): the base formatter's creation from an archive.
  [[nodiscard]] static std::unique_ptr<TimeFormatter> initWithCoder(Foundation::NSCoder& coder) {
    return std::make_unique<TimeFormatter>(coder);
  }

  // The text of a single-precision number (a number object that bridges to one counts); the empty text
  // for zero, no value or another type. A NaN is written by the microvolt row ("nanµV").
  [[nodiscard]] std::optional<std::string> string(const Foundation::Any& value) const override;
};

}  // namespace Support
