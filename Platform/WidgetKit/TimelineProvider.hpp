#pragma once
// TimelineProvider: what the host asks a widget for. The placeholder entry stands in while the widget has
// nothing yet; the snapshot entry is shown in the widget gallery; the timeline drives the widget. The
// snapshot and timeline calls hand their result to the completion, once, before they return.
//
//   struct Provider {
//     using Entry = MyEntry;
//     Entry placeholder(const WidgetKit::TimelineProviderContext&) const;
//     void getSnapshot(const WidgetKit::TimelineProviderContext&, const std::function<void(Entry)>&) const;
//     void getTimeline(const WidgetKit::TimelineProviderContext&,
//                      const std::function<void(WidgetKit::Timeline<Entry>)>&) const;
//   };

#include <concepts>
#include <functional>

#include "Platform/WidgetKit/Timeline.hpp"

namespace WidgetKit {

// What the host tells the provider about the request; nothing the widgets here read.
struct TimelineProviderContext {
  bool isPreview = false;
};

template <class Provider>
concept TimelineProvider =
    TimelineEntry<typename Provider::Entry> &&
    requires(const Provider& provider, const TimelineProviderContext& context,
             const std::function<void(typename Provider::Entry)>& entryCompletion,
             const std::function<void(Timeline<typename Provider::Entry>)>& timelineCompletion) {
      { provider.placeholder(context) } -> std::same_as<typename Provider::Entry>;
      provider.getSnapshot(context, entryCompletion);
      provider.getTimeline(context, timelineCompletion);
    };

}  // namespace WidgetKit
