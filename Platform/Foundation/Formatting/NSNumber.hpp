#pragma once
// NSNumber: the platform's number object, holding one boolean, integer or floating-point value and
// remembering which. Reading it as another number type follows the platform's bridging rules: integers
// and doubles convert only when the value survives exactly; a double reads as a single-precision number
// whenever it lies within that type's range (the conversion may round), as Swift allows for Float.
//
//   Foundation::NSNumber(0.5f).exactly<double>();      // 0.5
//   Foundation::NSNumber(0.1).exactly<float>();        // 0.1f, rounded
//   Foundation::NSNumber(1e300).exactly<float>();      // nullopt: out of range
//   Foundation::NSNumber(std::int64_t{3}).exactly<double>();  // 3.0

#include <cstdint>
#include <optional>
#include <variant>

namespace Foundation {

class NSNumber {
 public:
  explicit NSNumber(bool value) noexcept : value_(value) {}
  explicit NSNumber(std::int64_t value) noexcept : value_(value) {}
  explicit NSNumber(int value) noexcept : value_(std::int64_t{value}) {}
  explicit NSNumber(std::uint64_t value) noexcept : value_(value) {}
  explicit NSNumber(float value) noexcept : value_(value) {}
  explicit NSNumber(double value) noexcept : value_(value) {}

  [[nodiscard]] double doubleValue() const noexcept;
  [[nodiscard]] bool isFloatingPoint() const noexcept {
    return std::holds_alternative<float>(value_) || std::holds_alternative<double>(value_);
  }

  // The value as T where the bridging rules allow it (T is float, double or std::int64_t).
  template <class T>
  [[nodiscard]] std::optional<T> exactly() const noexcept;

  friend bool operator==(const NSNumber&, const NSNumber&) = default;

 private:
  std::variant<bool, std::int64_t, std::uint64_t, float, double> value_;
};

template <>
[[nodiscard]] std::optional<double> NSNumber::exactly<double>() const noexcept;
template <>
[[nodiscard]] std::optional<float> NSNumber::exactly<float>() const noexcept;
template <>
[[nodiscard]] std::optional<std::int64_t> NSNumber::exactly<std::int64_t>() const noexcept;

}  // namespace Foundation
