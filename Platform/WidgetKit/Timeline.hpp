#pragma once
// Timeline: the entries a provider hands the host, in the order to show them, and when to ask again.

#include <vector>

#include "Platform/WidgetKit/TimelineEntry.hpp"
#include "Platform/WidgetKit/TimelineReloadPolicy.hpp"

namespace WidgetKit {

template <TimelineEntry Entry>
struct Timeline {
  std::vector<Entry> entries;
  TimelineReloadPolicy policy;
};

}  // namespace WidgetKit
