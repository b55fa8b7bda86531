#pragma once
// Activities: the schedule document the widget counts down on: when it was made, its format version,
// the activities in document order (no order by date is assumed) and four optional distance series.
// All fields are fixed when the value is made.
//
//   const auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(data);
//   for (const TeskActivities::Activity& activity : schedule.activities()) ...
//
// Stored as {"activities": [...], "distanceToSun": {...} or null, ..., "created": date, "version": int}.
// Decoding reads "activities", the four series (each absent or null for none), "created" and
// "version", in this order, and the first failure is the one reported; other keys are ignored.
// Encoding writes the same keys in the same order, an absent series as an explicit null.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Time/Date.hpp"
#include "ScheduleModel/Activity.hpp"
#include "ScheduleModel/Distance.hpp"

namespace TeskActivities {

class Activities {
 public:
  Activities(std::vector<Activity> activities, std::optional<Distance> distanceToSun,
             std::optional<Distance> distanceToEarth, std::optional<Distance> distanceToMars,
             std::optional<Distance> distanceToJupiter, Foundation::Date created, std::int64_t version);
  explicit Activities(const Foundation::Decoder& decoder);

  [[nodiscard]] Foundation::Date created() const noexcept { return created_; }
  [[nodiscard]] std::int64_t version() const noexcept { return version_; }
  [[nodiscard]] const std::vector<Activity>& activities() const noexcept { return activities_; }
  [[nodiscard]] const std::optional<Distance>& distanceToSun() const noexcept { return distanceToSun_; }
  [[nodiscard]] const std::optional<Distance>& distanceToEarth() const noexcept { return distanceToEarth_; }
  [[nodiscard]] const std::optional<Distance>& distanceToMars() const noexcept { return distanceToMars_; }
  [[nodiscard]] const std::optional<Distance>& distanceToJupiter() const noexcept { return distanceToJupiter_; }

  void encode(Foundation::Encoder& encoder) const;

  friend bool operator==(const Activities&, const Activities&) = default;

 private:
  enum class CodingKeys {
    created, version, activities, distanceToSun, distanceToEarth, distanceToMars, distanceToJupiter
  };
  friend constexpr std::array<std::string_view, 7> codingKeyTable(CodingKeys) {
    return std::to_array<std::string_view>({"created", "version", "activities", "distanceToSun", "distanceToEarth",
                                            "distanceToMars", "distanceToJupiter"});
  }
  [[nodiscard]] static Activities read(const Foundation::KeyedDecodingContainer<CodingKeys>& keys);

  Foundation::Date created_;
  std::int64_t version_;
  std::vector<Activity> activities_;
  std::optional<Distance> distanceToSun_;
  std::optional<Distance> distanceToEarth_;
  std::optional<Distance> distanceToMars_;
  std::optional<Distance> distanceToJupiter_;
};

}  // namespace TeskActivities
