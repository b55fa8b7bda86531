#pragma once
// Distance: a time series of distances, two parallel lists (the k-th distance belongs to the k-th
// time). Neither equal lengths nor a unit are required.
//
//   TeskActivities::Distance toMars({Foundation::Date(0), Foundation::Date(60)}, {2.25e8, 2.24e8});
//   toMars.distances()[1];  // 2.24e8
//
// Stored as {"times": [dates], "distances": [numbers]}, both required.

#include <array>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Time/Date.hpp"

namespace TeskActivities {

class Distance {
 public:
  Distance(std::vector<Foundation::Date> times, std::vector<double> distances);
  explicit Distance(const Foundation::Decoder& decoder);

  [[nodiscard]] const std::vector<Foundation::Date>& times() const noexcept { return times_; }
  [[nodiscard]] const std::vector<double>& distances() const noexcept { return distances_; }

  void encode(Foundation::Encoder& encoder) const;

  friend bool operator==(const Distance&, const Distance&) = default;

 private:
  enum class CodingKeys { times, distances };
  friend constexpr std::array<std::string_view, 2> codingKeyTable(CodingKeys) { return std::to_array<std::string_view>({"times", "distances"}); }
  explicit Distance(const Foundation::KeyedDecodingContainer<CodingKeys>& keys);

  std::vector<Foundation::Date> times_;
  std::vector<double> distances_;
};

}  // namespace TeskActivities
