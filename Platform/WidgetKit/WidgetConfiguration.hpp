#pragma once
// WidgetConfiguration: a widget as the host sees it, whatever its provider and entry types: its kind,
// display name and description, and its three requests, whose entries come with their mirror and their
// view.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/SwiftUI/LocalizedStringKey.hpp"
#include "Platform/SwiftUI/View.hpp"
#include "Platform/WidgetKit/TimelineEntry.hpp"
#include "Platform/WidgetKit/TimelineReloadPolicy.hpp"

namespace WidgetKit {

// The sizes a widget can be shown in.
enum class WidgetFamily { systemSmall, systemMedium, systemLarge };

struct HostedEntry {
  Foundation::Date date;
  // Both built only when the host writes or renders the entry: the fields' texts are then made one
  // entry at a time, and entries that share their texts (a countdown's name) keep sharing them.
  std::function<EntryMirror()> mirror;
  std::function<SwiftUI::View()> view;
};

struct HostedTimeline {
  std::vector<HostedEntry> entries;
  TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();
};

class WidgetConfiguration {
 public:
  struct Requests {
    std::function<HostedEntry()> placeholder;
    std::function<std::optional<HostedEntry>()> snapshot;    // none: the completion was not called
    std::function<std::optional<HostedTimeline>()> timeline;  // none: the completion was not called
  };

  WidgetConfiguration(std::string kind, Requests requests, SwiftUI::LocalizedStringKey displayName,
                      SwiftUI::LocalizedStringKey description)
      : kind_(std::move(kind)),
        requests_(std::move(requests)),
        displayName_(std::move(displayName)),
        description_(std::move(description)) {}

  [[nodiscard]] const std::string& kind() const noexcept { return kind_; }
  [[nodiscard]] const SwiftUI::LocalizedStringKey& displayName() const noexcept { return displayName_; }
  [[nodiscard]] const SwiftUI::LocalizedStringKey& description() const noexcept { return description_; }
  // Whether the user can configure the widget through an intent; static configurations cannot.
  [[nodiscard]] bool hasIntent() const noexcept { return false; }
  // The families the widget names; none: the host's default families.
  [[nodiscard]] const std::optional<std::vector<WidgetFamily>>& supportedFamilies() const noexcept { return families_; }

  [[nodiscard]] HostedEntry placeholder() const { return requests_.placeholder(); }
  [[nodiscard]] std::optional<HostedEntry> snapshot() const { return requests_.snapshot(); }
  [[nodiscard]] std::optional<HostedTimeline> timeline() const { return requests_.timeline(); }

 private:
  std::string kind_;
  Requests requests_;
  SwiftUI::LocalizedStringKey displayName_;
  SwiftUI::LocalizedStringKey description_;
  std::optional<std::vector<WidgetFamily>> families_;
};

}  // namespace WidgetKit
