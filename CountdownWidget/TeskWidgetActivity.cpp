#include "CountdownWidget/TeskWidgetActivity.hpp"

#include "Platform/Foundation/CodingFormat.hpp"
#include "Platform/Foundation/Encoder.hpp"

namespace TESKWidgetExtension {
namespace {

// The kind's case name is the one key of its stored form ({"flyby":{}}).
std::string caseName(TeskActivities::ActivityType type) {
  const auto tree = Foundation::Encoder::encode(type, Foundation::CodingFormat::json());
  const auto* keys = tree.get<Foundation::CodingValue::Dictionary>();
  return keys != nullptr && !keys->empty() ? keys->front().first : std::string();
}

}  // namespace

WidgetKit::EntryMirror customMirror(const TeskWidgetActivity& entry) {
  return {{"date", entry.date}, {"name", entry.name}, {"type", caseName(entry.type)}, {"timeToActivity", entry.timeToActivity}};
}

}  // namespace TESKWidgetExtension
