#pragma once
// A small widget for the host's tests: entries with a date and a label, a provider that hands out a
// timeline chosen by the test and counts its requests.

#include <functional>
#include <memory>

#include "Platform/SwiftUI/View.hpp"
#include "Platform/WidgetKit/StaticConfiguration.hpp"

namespace FakeWidget {

struct Entry {
  Foundation::Date date;
  std::string label;
  double seconds = 0;
  friend WidgetKit::EntryMirror customMirror(const Entry& entry) {
    return {{"date", entry.date}, {"label", entry.label}, {"seconds", entry.seconds}};
  }
};

struct Provider {
  using Entry = FakeWidget::Entry;
  std::shared_ptr<int> requests = std::make_shared<int>(0);
  std::function<WidgetKit::Timeline<Entry>()> timeline;
  bool completes = true;

  Entry placeholder(const WidgetKit::TimelineProviderContext&) const { return {Foundation::Date(0), "placeholder", 0}; }
  void getSnapshot(const WidgetKit::TimelineProviderContext&, const std::function<void(Entry)>& completion) const {
    if (completes) {
      completion({Foundation::Date(1), "snapshot", 0});
    }
  }
  void getTimeline(const WidgetKit::TimelineProviderContext&,
                   const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    ++*requests;
    if (completes) {
      completion(timeline());
    }
  }
};

inline SwiftUI::View view(const Entry& entry) { return SwiftUI::Text::verbatim(entry.label); }

inline WidgetKit::WidgetConfiguration configuration(Provider provider) {
  return WidgetKit::StaticConfiguration<Provider>("Fake", std::move(provider), view)
      .configurationDisplayName({"Fake Widget"})
      .description({"For tests."});
}

// Three entries of a countdown, reloaded at their end.
inline WidgetKit::Timeline<Entry> countdown() {
  return {{{Foundation::Date(100), "three", 3.5}, {Foundation::Date(100), "two", 2.5}, {Foundation::Date(100), "one", 1.5}},
          WidgetKit::TimelineReloadPolicy::atEnd()};
}

}  // namespace FakeWidget
