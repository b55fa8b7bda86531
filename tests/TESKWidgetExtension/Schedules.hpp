#pragma once
// Schedule files for the widget's tests, written as the companion application writes them.

#include <string>
#include <utility>
#include <vector>

namespace Schedules {

struct Item {
  double date;
  std::string name;
  std::string kind = "flyby";
};

inline std::string json(const std::vector<Item>& items) {
  std::string activities;
  for (const auto& item : items) {
    activities += (activities.empty() ? "" : ",") + std::string("{\"date\":") + std::to_string(item.date) +
                  ",\"duration\":60,\"name\":\"" + item.name + "\",\"type\":{\"" + item.kind + "\":{}}}";
  }
  return "{\"created\":0,\"version\":1,\"activities\":[" + activities + "],\"distanceToSun\":null}";
}

}  // namespace Schedules
