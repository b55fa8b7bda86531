/*
 * Reads a parsed schedule object into plain structs. copyOut fills one PlainActivity per activity
 * and, through plainNumbers, the four PlainSeries of times and distances, one per distance key.
 */
#pragma once
// PlainSchedule: a schedule as a program keeps it that reads it with simdjson alone, copied out of the
// parser's tree into plain structs without any check: the peer the schedule's decoding is set against.
//
//   simdjson::dom::parser parser;
//   const Bench::PlainSchedule schedule = Bench::copyOut(parser.parse(json).get_object());

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

struct PlainActivity {
  double date = 0;
  double duration = 0;
  std::string name;
  // Position of the kind in copyOut's kinds list, for example "flyby" gives 1; a kind not in the
  // list gives 6, the list's size.
  std::size_t type = 0;
};

struct PlainSeries {
  std::vector<double> times;
  std::vector<double> distances;
};

struct PlainSchedule {
  double created = 0;
  std::int64_t version = 0;
  std::vector<PlainActivity> activities;
  // Same order as seriesKeys: 0 is distanceToSun, 1 distanceToEarth, 2 distanceToMars and 3
  // distanceToJupiter.
  std::array<PlainSeries, 4> series;
};

inline std::vector<double> plainNumbers(simdjson::dom::array numbers) {
  std::vector<double> copy;
  copy.reserve(numbers.size());
  // simdjson's get_double also accepts integer elements, converting them to double.
  for (const simdjson::dom::element number : numbers) copy.push_back(number.get_double());
  return copy;
}

inline PlainSchedule copyOut(simdjson::dom::object top) {
  static constexpr std::array<std::string_view, 6> kinds = {"missionMilestone", "flyby", "survey",
                                                            "calibration",      "operation", "other"};
  static constexpr std::array<std::string_view, 4> seriesKeys = {"distanceToSun", "distanceToEarth", "distanceToMars",
                                                                 "distanceToJupiter"};
  PlainSchedule schedule;
  schedule.created = top["created"].get_double();
  schedule.version = top["version"].get_int64();
  const simdjson::dom::array activities = top["activities"].get_array();
  // Reserving the array's size up front means emplace_back below never regrows the vector.
  schedule.activities.reserve(activities.size());
  for (const simdjson::dom::object activity : activities) {
    PlainActivity& copy = schedule.activities.emplace_back();
    copy.date = activity["date"].get_double();
    copy.duration = activity["duration"].get_double();
    copy.name = std::string_view(activity["name"].get_string());
    // The kind is the first key of the type object, as in {"flyby":{}}; that key's value is not
    // read.
    const std::string_view type = (*activity["type"].get_object().begin()).key;
    copy.type = static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), type) - kinds.begin());
  }
  for (std::size_t index = 0; index < seriesKeys.size(); ++index) {
    const simdjson::dom::object series = top[seriesKeys[index]].get_object();
    // Times and distances are copied as they stand; their lengths are not compared.
    schedule.series[index] = {plainNumbers(series["times"].get_array()), plainNumbers(series["distances"].get_array())};
  }
  return schedule;
}

}  // namespace Bench
