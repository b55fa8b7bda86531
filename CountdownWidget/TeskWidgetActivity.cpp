#include "CountdownWidget/TeskWidgetActivity.hpp"

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"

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
  // Field by field: a list of fields would copy each one twice, and a name can be long.
  WidgetKit::EntryMirror mirror;
  mirror.reserve(4);
  mirror.push_back({"date", entry.date});
  mirror.push_back({"name", entry.name.str()});
  mirror.push_back({"type", caseName(entry.type)});
  mirror.push_back({"timeToActivity", entry.timeToActivity});
  return mirror;
}

}  // namespace TESKWidgetExtension
