#pragma once
// ActivityType: the kind of a scheduled activity, one of six cases.
//
//   using TeskActivities::ActivityType;
//   ActivityType kind = ActivityType::flyby;
//   kind.description();               // "Flyby"
//   kind == ActivityType::other;      // false
//   for (ActivityType each : ActivityType::allCases()) ...
//
// Stored as an object with exactly one key, the case name, holding an object of the case's fields
// (empty: no case has any): flyby is {"flyby":{}}. Decoding fails with a type mismatch, "Invalid
// number of keys found, expected one.", unless exactly one key names a case.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"

namespace TeskActivities {

class ActivityType {
 public:
  enum class Case : unsigned char { missionMilestone, flyby, survey, calibration, operation, other };

  static const ActivityType missionMilestone;
  static const ActivityType flyby;
  static const ActivityType survey;
  static const ActivityType calibration;
  static const ActivityType operation;
  static const ActivityType other;

  constexpr ActivityType(Case value) noexcept : case_(value) {}  // NOLINT: a case is its kind
  explicit ActivityType(const Foundation::Decoder& decoder);

  // The six kinds in declaration order.
  [[nodiscard]] static constexpr std::array<ActivityType, 6> allCases() noexcept;

  [[nodiscard]] constexpr Case caseValue() const noexcept { return case_; }
  [[nodiscard]] constexpr std::size_t index() const noexcept { return static_cast<std::size_t>(case_); }
  // The kind's name for display: "Milestone", "Flyby", "Survey", "Calibration", "Operation", "Other".
  [[nodiscard]] std::string_view description() const noexcept;
  // The kind is its own identity in lists.
  [[nodiscard]] constexpr ActivityType id() const noexcept { return *this; }

  void encode(Foundation::Encoder& encoder) const;

  friend constexpr bool operator==(ActivityType, ActivityType) noexcept = default;

 private:
  enum class CodingKeys { missionMilestone, flyby, survey, calibration, operation, other };
  friend constexpr auto codingKeyTable(CodingKeys) {
    return std::to_array<std::string_view>({"missionMilestone", "flyby", "survey", "calibration", "operation", "other"});
  }
  // The fields of each case: none, so no text converts to one of their keys.
  enum class MissionMilestoneCodingKeys {};
  enum class FlybyCodingKeys {};
  enum class SurveyCodingKeys {};
  enum class CalibrationCodingKeys {};
  enum class OperationCodingKeys {};
  enum class OtherCodingKeys {};
  template <class Keys>
    requires std::is_same_v<Keys, MissionMilestoneCodingKeys> || std::is_same_v<Keys, FlybyCodingKeys> ||
             std::is_same_v<Keys, SurveyCodingKeys> || std::is_same_v<Keys, CalibrationCodingKeys> ||
             std::is_same_v<Keys, OperationCodingKeys> || std::is_same_v<Keys, OtherCodingKeys>
  friend constexpr std::array<std::string_view, 0> codingKeyTable(Keys) {
    return {};
  }
  template <class... CaseKeys>
  struct CaseKeySets;
  using AllCaseKeys = CaseKeySets<MissionMilestoneCodingKeys, FlybyCodingKeys, SurveyCodingKeys, CalibrationCodingKeys,
                                  OperationCodingKeys, OtherCodingKeys>;  // in case order

  Case case_;
};

inline constexpr ActivityType ActivityType::missionMilestone{Case::missionMilestone};
inline constexpr ActivityType ActivityType::flyby{Case::flyby};
inline constexpr ActivityType ActivityType::survey{Case::survey};
inline constexpr ActivityType ActivityType::calibration{Case::calibration};
inline constexpr ActivityType ActivityType::operation{Case::operation};
inline constexpr ActivityType ActivityType::other{Case::other};

constexpr std::array<ActivityType, 6> ActivityType::allCases() noexcept {
  return {missionMilestone, flyby, survey, calibration, operation, other};
}

}  // namespace TeskActivities

// Hashing feeds the case index, as an unsigned machine word.
template <>
struct std::hash<TeskActivities::ActivityType> {
  std::size_t operator()(TeskActivities::ActivityType type) const noexcept { return std::hash<std::size_t>{}(type.index()); }
};
