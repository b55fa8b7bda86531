#pragma once
// Activity: one scheduled activity of the mission: when, for how long (no unit is attached), its name
// and its kind. Every field can be read and replaced.
//
//   TeskActivities::Activity launch(Foundation::Date(750614760), 3600, "Launch",
//                                   TeskActivities::ActivityType::missionMilestone);
//   auto copy = launch.clone();
//   copy.name = "Launch window";  // launch.name is still "Launch"
//
// Stored as {"date": date, "duration": number, "name": text, "type": {"<kind>": {}}}, all required.

#include <array>
#include <string>
#include <string_view>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Time/Date.hpp"
#include "ScheduleModel/ActivityType.hpp"

namespace TeskActivities {

class Activity {
 public:
  Activity(Foundation::Date when, double length, std::string title, ActivityType kind);
  explicit Activity(const Foundation::Decoder& decoder);

  [[nodiscard]] Activity clone() const { return *this; }

  void encode(Foundation::Encoder& encoder) const;

  friend bool operator==(const Activity&, const Activity&) = default;

  Foundation::Date date;
  double duration;
  std::string name;
  ActivityType type;

 private:
  enum class CodingKeys { date, duration, name, type };
  friend constexpr std::array<std::string_view, 4> codingKeyTable(CodingKeys) {
    return std::to_array<std::string_view>({"date", "duration", "name", "type"});
  }
  explicit Activity(const Foundation::KeyedDecodingContainer<CodingKeys>& keys);
};

}  // namespace TeskActivities
