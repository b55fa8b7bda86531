/*
 * Turns the loaded schedule into a widget timeline: makeTimeline loads it, nextActivity picks the
 * first activity not yet begun, and countdown builds its entries. A missing schedule, no activity
 * ahead, an empty countdown or a caught failure all end in noActivityTimeline. Placeholder and
 * snapshot both give the fixed placeholder entry without loading anything.
 */
#include "CountdownWidget/TeskTimeLineProvider.hpp"

#include <iostream>
#include <new>

#include "CountdownWidget/DateLiteral.hpp"
#include "CountdownWidget/WidgetData.hpp"
#include "Platform/WidgetKit/WidgetDiagnostics.hpp"

namespace TESKWidgetExtension {
namespace {

constexpr double reloadDelay = 60.0;
constexpr int countdownSteps = 60;  // entries for t, t - 1, ..., t - 60: 61 in all

// Returns the first activity in the schedule's own order whose date is now or later, so one
// starting exactly now still counts. The pointer is valid only while the schedule it points into
// lives.
const TeskActivities::Activity* nextActivity(const TeskActivities::Activities& schedule) {
  for (const auto& activity : schedule.activities()) {
    if (activity.date >= Foundation::Date::now()) {
      return &activity;
    }
  }
  return nullptr;
}

// The entries for the remaining times t, t - 1, ..., t - 60 that are not negative; none when t already is.
std::optional<WidgetKit::Timeline<TeskWidgetActivity>> countdown(const TeskActivities::Activity& activity) {
  // Example: with 30.4 s left, offsets 0 to 30 give entries for 30.4, 29.4, …, 0.4 (31 in all),
  // and offsets 31 to 60 go negative and are dropped.
  const double remaining = activity.date.timeIntervalSince(Foundation::Date::now());
  WidgetKit::Timeline<TeskWidgetActivity> timeline{{}, WidgetKit::TimelineReloadPolicy::atEnd()};
  const SharedText name(activity.name);
  for (int offset = 0; offset <= countdownSteps; ++offset) {
    const double value = remaining - offset;
    if (value >= 0) {  // false for NaN too
      timeline.entries.push_back({activity.date, name, activity.type, value});
    }
  }
  return timeline.entries.empty() ? std::nullopt : std::optional(std::move(timeline));
}

}  // namespace

TeskWidgetActivity TeskTimeLineProvider::placeholderEntry() {
  return {dateFromStringLiteral("2024-10-14T16:06:00"), "Launch", TeskActivities::ActivityType::missionMilestone, 0};
}

TeskWidgetActivity TeskTimeLineProvider::placeholder(const WidgetKit::TimelineProviderContext&) const {
  return placeholderEntry();
}

void TeskTimeLineProvider::getSnapshot(const WidgetKit::TimelineProviderContext&,
                                       const std::function<void(Entry)>& completion) const {
  completion(placeholderEntry());
}

void TeskTimeLineProvider::getTimeline(const WidgetKit::TimelineProviderContext&,
                                       const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
  completion(makeTimeline());
}

WidgetKit::Timeline<TeskWidgetActivity> TeskTimeLineProvider::makeTimeline() {
  return makeTimeline([] { return loadWidgetData(); });
}

// bad_alloc is also caught here, not only in the loader, because countdown copies the name and
// grows the entry vector after the schedule has loaded.
WidgetKit::Timeline<TeskWidgetActivity> TeskTimeLineProvider::makeTimeline(const Loader& load) {
  try {
    const std::optional<TeskActivities::Activities> schedule = load();
    const TeskActivities::Activity* activity = schedule ? nextActivity(*schedule) : nullptr;
    auto timeline = activity != nullptr ? countdown(*activity) : std::nullopt;
    // If the activity passed between nextActivity and countdown, the timeline is empty and this
    // falls back as well.
    return timeline ? *std::move(timeline) : noActivityTimeline();
  } catch (const WidgetError& error) {
    std::cout << "caught error: " << error.description() << std::endl;
    if (const auto* cause = error.underlyingError()) {
      WidgetKit::reportDiagnostic(*cause);  // where in the file the fault lies, for whoever runs the host
    }
    return noActivityTimeline();
  } catch (const std::bad_alloc&) {
    return noActivityTimeline();  // a schedule, or a name, too large for the memory at hand counts as none
  }
}

// The entry's date and the reload time are both a minute ahead, so the schedule is loaded again
// about once a minute. The two now() calls may differ slightly.
WidgetKit::Timeline<TeskWidgetActivity> TeskTimeLineProvider::noActivityTimeline() {
  const TeskWidgetActivity entry{Foundation::Date::now().addingTimeInterval(reloadDelay), "No Activity",
                                 TeskActivities::ActivityType::other, 0};
  const auto policy = WidgetKit::TimelineReloadPolicy::after(Foundation::Date::now().addingTimeInterval(reloadDelay));
  return {{entry}, policy};
}

}  // namespace TESKWidgetExtension
