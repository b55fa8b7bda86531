#pragma once
// TeskWidgetActivity: one entry of the widget's timeline: the activity's date, name and kind, and the
// seconds from the moment the entry was made to the activity.

#include "CountdownWidget/SharedText.hpp"
#include "Platform/Foundation/Time/Date.hpp"
#include "Platform/WidgetKit/TimelineEntry.hpp"
#include "ScheduleModel/ActivityType.hpp"

namespace TESKWidgetExtension {

struct TeskWidgetActivity {
  Foundation::Date date;
  SharedText name;  // shared by the entries of one countdown
  TeskActivities::ActivityType type;
  double timeToActivity = 0;

  friend bool operator==(const TeskWidgetActivity&, const TeskWidgetActivity&) = default;
  // The fields as the host writes them out, the kind by its case name.
  friend WidgetKit::EntryMirror customMirror(const TeskWidgetActivity& entry);
};

}  // namespace TESKWidgetExtension
