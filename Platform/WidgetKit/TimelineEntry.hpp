#pragma once
// TimelineEntry: what a timeline is made of. An entry has the date at which the host shows it and offers
// the host a mirror of its fields (label and value, in declaration order), from which the host writes
// timelines out as text or JSON.
//
//   struct Entry {
//     Foundation::Date date;
//     std::string name;
//     friend WidgetKit::EntryMirror customMirror(const Entry& e) { return {{"date", e.date}, {"name", e.name}}; }
//   };
//   static_assert(WidgetKit::TimelineEntry<Entry>);

#include <concepts>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Foundation/Time/Date.hpp"

namespace WidgetKit {

struct EntryField {
  std::string label;
  std::variant<Foundation::Date, std::string, double> value;
  friend bool operator==(const EntryField&, const EntryField&) = default;
};

using EntryMirror = std::vector<EntryField>;

template <class Entry>
concept TimelineEntry = std::copy_constructible<Entry> && requires(const Entry& entry) {
  { entry.date } -> std::convertible_to<Foundation::Date>;
  { customMirror(entry) } -> std::same_as<EntryMirror>;
};

}  // namespace WidgetKit
