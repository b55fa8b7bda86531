#pragma once
// TeskTimeLineProvider: the widget's timeline provider. It finds the first activity of the schedule, in
// document order, that has not begun yet, and counts down to it: up to 61 entries, one second apart in
// remaining time, then a reload once the last one is past. With nothing to count down to (no schedule,
// a schedule that does not decode, no activity ahead) it gives one "No Activity" entry and asks again in
// a minute. The current time is Foundation::Date::now().
//
//   TESKWidgetExtension::TeskTimeLineProvider().getTimeline({}, [](auto timeline) { show(timeline); });

#include <functional>
#include <optional>

#include "CountdownWidget/TeskWidgetActivity.hpp"
#include "Platform/WidgetKit/Timeline.hpp"
#include "Platform/WidgetKit/TimelineProvider.hpp"
#include "ScheduleModel/Activities.hpp"

namespace TESKWidgetExtension {

class TeskTimeLineProvider {
 public:
  using Entry = TeskWidgetActivity;
  // Where the schedule comes from: loadWidgetData() unless a test says otherwise.
  using Loader = std::function<std::optional<TeskActivities::Activities>()>;

  [[nodiscard]] Entry placeholder(const WidgetKit::TimelineProviderContext& context) const;
  void getSnapshot(const WidgetKit::TimelineProviderContext& context, const std::function<void(Entry)>& completion) const;
  void getTimeline(const WidgetKit::TimelineProviderContext& context,
                   const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const;

  [[nodiscard]] static WidgetKit::Timeline<Entry> makeTimeline();
  [[nodiscard]] static WidgetKit::Timeline<Entry> makeTimeline(const Loader& load);
  [[nodiscard]] static WidgetKit::Timeline<Entry> noActivityTimeline();

  // "Launch", a milestone on 2024-10-14 16:06:00 UTC, nothing remaining.
  [[nodiscard]] static Entry placeholderEntry();
};

static_assert(WidgetKit::TimelineProvider<TeskTimeLineProvider>);

}  // namespace TESKWidgetExtension
