#pragma once
// VoltFormatter: writes a single-precision voltage in V, mV or µV with the precision its decade needs.
//
//   Support::VoltFormatter formatter;
//   formatter.string(Foundation::Any(2.345f));   // "2.3V"
//   formatter.string(Foundation::Any(0.0015f));  // "1.50mV"
//   formatter.string(Foundation::Any(0.0005f));  // "500µV"
//   formatter.string(Foundation::Any(0.5));      // "": the value must be single-precision

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Platform/Foundation/Formatting/NSFormatter.hpp"

namespace Support {

class VoltFormatter : public Foundation::NSFormatter {
 public:
  VoltFormatter() = default;
  explicit VoltFormatter(Foundation::NSCoder& coder) : NSFormatter(coder) {}
  // init?(coder:): the base formatter's creation from an archive.
  [[nodiscard]] static std::unique_ptr<VoltFormatter> initWithCoder(Foundation::NSCoder& coder) {
    return std::make_unique<VoltFormatter>(coder);
  }

  // The text of a single-precision number (a number object that bridges to one counts); the empty text
  // for zero, NaN, no value or another type.
  [[nodiscard]] std::optional<std::string> string(const Foundation::Any& value) const override;
};

namespace detail {

// One row of a voltage ladder: values at or above `threshold` are written with `format` after scaling
// by `factor`, both in single precision.
struct VoltBand {
  float threshold;
  const char* format;
  float factor;
};

// VoltFormatter's ladder: V, then mV with no, one and two decimals.
[[nodiscard]] std::span<const VoltBand> voltBands();

// The text of the first band whose threshold v reaches; below them all (negative values and NaN
// included), microvolts. The µ is U+00B5.
[[nodiscard]] std::string voltText(float v, std::span<const VoltBand> bands);

}  // namespace detail
}  // namespace Support
