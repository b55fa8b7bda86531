#pragma once
// RawValueEnumeration<Cases>: an enumeration with signed 64-bit raw values, display texts and two fixed
// orderings of its cases, compared and hashed by raw value. `Cases` supplies the case list:
//
//   struct IonTypeCases {
//     enum class Case : std::int64_t { cation = 0, anion = 1, undefined = 2 };
//     using enum Case;
//     static constexpr std::string_view name = "IonType";
//     static constexpr std::array descriptions{...};   // indexed by raw value
//     static constexpr std::array orderedCases{...}, allCases{...};
//   };
//   using IonType = RawValueEnumeration<IonTypeCases>;
//
//   IonType kind = IonType::anion;
//   IonType::fromRawValue(3);   // std::nullopt
//
// The stored form is the raw value alone, one integer: a stored value that is not an integer fails with
// the decoder's typeMismatch, an integer that is no raw value with dataCorrupted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"

namespace CustomUnits {

namespace detail {
// dataCorrupted at the decoder's path: "Cannot initialize IonType from invalid Int value 7".
[[noreturn]] void throwInvalidRawValue(const Foundation::Decoder& decoder, std::string_view typeName,
                                       std::int64_t rawValue);
}  // namespace detail

template <class Cases>
class RawValueEnumeration : public Cases {
 public:
  using Case = typename Cases::Case;
  static constexpr std::size_t caseCount = Cases::descriptions.size();
  using CaseList = std::array<RawValueEnumeration, caseCount>;

  // Implicit, so that a case reads as a value: IonType kind = IonType::anion.
  constexpr RawValueEnumeration(Case value) noexcept : case_(value) {}

  // init?(rawValue:): the case with that raw value, none for any other integer.
  [[nodiscard]] static constexpr std::optional<RawValueEnumeration> fromRawValue(std::int64_t rawValue) noexcept {
    for (const Case value : Cases::allCases) {
      if (static_cast<std::int64_t>(value) == rawValue) {
        return RawValueEnumeration(value);
      }
    }
    return std::nullopt;
  }

  [[nodiscard]] constexpr std::int64_t rawValue() const noexcept { return static_cast<std::int64_t>(case_); }
  [[nodiscard]] constexpr Case caseValue() const noexcept { return case_; }
  [[nodiscard]] constexpr RawValueEnumeration id() const noexcept { return *this; }
  // The case's display text; the empty text for a value of Case cast from an integer that is no raw value.
  [[nodiscard]] constexpr std::string_view description() const noexcept {
    const auto index = static_cast<std::uint64_t>(rawValue());
    return index < caseCount ? Cases::descriptions[index] : std::string_view();
  }

  explicit RawValueEnumeration(const Foundation::Decoder& decoder) : case_(decodedCase(decoder)) {}
  void encode(Foundation::Encoder& encoder) const {
    auto value = encoder.singleValueContainer();
    value.encode(rawValue());
  }
  [[nodiscard]] static Foundation::CodingTypeName codingTypeName() {
    return {std::string(Cases::name), "CustomUnits." + std::string(Cases::name)};
  }

  [[nodiscard]] static const CaseList& orderedCases() {
    static const CaseList cases = listOf(Cases::orderedCases);
    return cases;
  }
  [[nodiscard]] static const CaseList& allCases() {
    static const CaseList cases = listOf(Cases::allCases);
    return cases;
  }

  friend constexpr bool operator==(RawValueEnumeration a, RawValueEnumeration b) noexcept { return a.case_ == b.case_; }

 private:
  static Case decodedCase(const Foundation::Decoder& decoder) {
    const auto rawValue = decoder.singleValueContainer().decode<std::int64_t>();
    if (const auto value = fromRawValue(rawValue)) {
      return value->case_;
    }
    detail::throwInvalidRawValue(decoder, Cases::name, rawValue);
  }

  static constexpr CaseList listOf(const std::array<Case, caseCount>& values) noexcept {
    return [&]<std::size_t... index>(std::index_sequence<index...>) {
      return CaseList{RawValueEnumeration(values[index])...};
    }
    (std::make_index_sequence<caseCount>());
  }

  Case case_;
};

}  // namespace CustomUnits

template <class Cases>
struct std::hash<CustomUnits::RawValueEnumeration<Cases>> {
  std::size_t operator()(CustomUnits::RawValueEnumeration<Cases> value) const noexcept {
    return std::hash<std::int64_t>()(value.rawValue());
  }
};
