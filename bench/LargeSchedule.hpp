/*
 * Builds a fixed JSON schedule as one string. It holds a header, an array of activities (each with
 * a date, a duration, a name and a type object keyed by one of six kinds), then four series
 * objects that pair times with distances. Numbers use the shortest round-trip text, so the output
 * is the same bytes on every run.
 */
#pragma once
// LargeSchedule: the JSON text of a large schedule document for benchmarks: 10,000 activities and four
// distance series of 100,000 samples each, about 11 MB. The content is fixed, so every run measures
// the same bytes.
//
//   const std::string json = Bench::largeScheduleJSON();
//   auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(Foundation::dataFromString(json));

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace Bench {

inline void appendNumber(std::string& text, double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  text.append(buffer, end);
}

inline void appendSeries(std::string& text, std::string_view key, std::size_t samples, double start, double step) {
  text.append("\"").append(key).append("\":{\"times\":[");
  for (std::size_t index = 0; index < samples; ++index) {
    if (index > 0) text += ',';
    // Times start at 750000000 and step by 60 seconds, identically in every series.
    appendNumber(text, 750000000.0 + 60.0 * static_cast<double>(index));
  }
  text.append("],\"distances\":[");
  for (std::size_t index = 0; index < samples; ++index) {
    if (index > 0) text += ',';
    // A ramp plus a wobble of index % 977 thousandths, so the gaps between samples vary. With step
    // 3.25, index 1000 adds 3250 + 0.023.
    appendNumber(text, start + step * static_cast<double>(index) + 0.001 * static_cast<double>(index % 977));
  }
  text.append("]}");
}

[[nodiscard]] inline std::string largeScheduleJSON(std::size_t activities = 10000, std::size_t samples = 100000) {
  static constexpr std::array<std::string_view, 6> kinds = {"missionMilestone", "flyby", "survey",
                                                            "calibration",      "operation", "other"};
  std::string text;
  // Reserves about 100 bytes per activity and 26 per number (times and distances over four
  // series), plus slack, to limit regrowth.
  text.reserve(activities * 100 + samples * 4 * 26 + 1024);
  text.append("{\"created\":750614760.5,\"version\":3,\"activities\":[");
  for (std::size_t index = 0; index < activities; ++index) {
    if (index > 0) text += ',';
    text.append("{\"date\":");
    appendNumber(text, 750614760.0 + 3600.25 * static_cast<double>(index));
    text.append(",\"duration\":");
    appendNumber(text, 60.0 * static_cast<double>(index % 240) + 0.5);
    text.append(",\"name\":\"Activity ").append(std::to_string(index)).append("\",\"type\":{\"");
    // Kinds cycle every six activities, so activity 7 is a "flyby".
    text.append(kinds[index % kinds.size()]).append("\":{}}}");
  }
  text.append("],");
  // The four series follow the activities as sibling keys, each with its own start and step. A
  // negative step makes distanceToMars shrink.
  appendSeries(text, "distanceToSun", samples, 1.4959787e8, 3.25);
  text += ',';
  appendSeries(text, "distanceToEarth", samples, 3.84e5, 41.5);
  text += ',';
  appendSeries(text, "distanceToMars", samples, 2.279e8, -12.125);
  text += ',';
  appendSeries(text, "distanceToJupiter", samples, 7.785e8, 1.0625);
  text.append("}");
  return text;
}

}  // namespace Bench
