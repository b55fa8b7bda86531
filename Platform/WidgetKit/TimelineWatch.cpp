/*
 * Chooses when a widget's timeline is fetched again and which entry is on screen, giving each
 * entry one second from the moment of the request.
 */
#include "Platform/WidgetKit/TimelineWatch.hpp"

#include <algorithm>
#include <cmath>

namespace WidgetKit {

bool TimelineWatch::reloadIsDue(Foundation::Date now) const {
  if (!timeline_ || timeline_->entries.empty()) {
    return true;
  }
  if (const auto date = timeline_->policy.date()) {
    return now >= *date;
  }
  // For atEnd, a reload is due once every entry has had its second: three entries requested at t0
  // reload at t0+3.
  return now.timeIntervalSince(requestedAt_) >= static_cast<double>(timeline_->entries.size());
}

Foundation::Date TimelineWatch::step() {
  const Foundation::Date now = Foundation::Date::now();
  if (reloadIsDue(now)) {
    timeline_ = widget_.timeline();
    requestedAt_ = now;
    ++requests_;
  }
  if (!timeline_ || timeline_->entries.empty()) {
    return now.addingTimeInterval(1);  // nothing to show: ask again in a second
  }
  const double elapsed = std::max(0.0, now.timeIntervalSince(requestedAt_));
  const auto last = timeline_->entries.size() - 1;
  const auto index = std::min(static_cast<std::size_t>(std::floor(elapsed)), last);
  show_(timeline_->entries[index]);
  // The next step falls on the next whole second after the request, so the entry changes on time:
  // an elapsed time of 2.4 wakes at requestedAt_+3.
  return requestedAt_.addingTimeInterval(std::floor(elapsed) + 1);
}

}  // namespace WidgetKit
