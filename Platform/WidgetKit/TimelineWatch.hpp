#pragma once
// TimelineWatch: the host's schedule for one widget over time. Each step shows the entry due at the
// current time, one entry per second from the moment the timeline arrived, keeping the last one up; it
// asks the provider again once the policy says so: after the last entry has had its second (atEnd), or
// from the policy's date on (after). The clock is Foundation::Date::now(), so tests drive it.
//
//   WidgetKit::TimelineWatch watch(widget, [](const WidgetKit::HostedEntry& entry) { show(entry); });
//   for (;;) sleepUntil(watch.step());

#include <functional>
#include <optional>

#include "Platform/WidgetKit/WidgetConfiguration.hpp"

namespace WidgetKit {

class TimelineWatch {
 public:
  using Show = std::function<void(const HostedEntry&)>;

  TimelineWatch(WidgetConfiguration widget, Show show) : widget_(std::move(widget)), show_(std::move(show)) {}

  // Asks for a timeline when one is due, shows the entry for now, and returns when the next step is due.
  Foundation::Date step();

  [[nodiscard]] int requestCount() const noexcept { return requests_; }

 private:
  [[nodiscard]] bool reloadIsDue(Foundation::Date now) const;

  WidgetConfiguration widget_;
  Show show_;
  std::optional<HostedTimeline> timeline_;
  Foundation::Date requestedAt_;
  int requests_ = 0;
};

}  // namespace WidgetKit
