#pragma once
// StaticConfiguration: a widget that the user does not configure: a kind, a provider, and a builder that
// turns each entry into a view. Display name and description are set by modifiers, as the host shows
// them in its gallery.
//
//   WidgetKit::WidgetConfiguration body() const {
//     return WidgetKit::StaticConfiguration<Provider>(kind, Provider(), [](const Entry& e) { return view(e); })
//         .configurationDisplayName({"My Widget"})
//         .description({"What it shows."});
//   }

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/SwiftUI/LocalizedStringKey.hpp"
#include "Platform/SwiftUI/View.hpp"
#include "Platform/WidgetKit/TimelineProvider.hpp"
#include "Platform/WidgetKit/WidgetConfiguration.hpp"

namespace WidgetKit {

template <TimelineProvider Provider>
class StaticConfiguration {
 public:
  using Entry = typename Provider::Entry;
  using Content = std::function<SwiftUI::View(const Entry&)>;

  StaticConfiguration(std::string kind, Provider provider, Content content)
      : kind_(std::move(kind)), provider_(std::make_shared<const Provider>(std::move(provider))), content_(std::move(content)) {}

  [[nodiscard]] StaticConfiguration configurationDisplayName(SwiftUI::LocalizedStringKey name) const {
    StaticConfiguration copy = *this;
    copy.displayName_ = std::move(name);
    return copy;
  }
  [[nodiscard]] StaticConfiguration description(SwiftUI::LocalizedStringKey text) const {
    StaticConfiguration copy = *this;
    copy.description_ = std::move(text);
    return copy;
  }

  [[nodiscard]] const Provider& provider() const noexcept { return *provider_; }
  [[nodiscard]] const Content& content() const noexcept { return content_; }

  // What the host keeps of the configuration; implicit, so that a widget's body can return it as it is.
  operator WidgetConfiguration() const {
    auto provider = provider_;
    auto content = content_;
    auto host = [content](const Entry& entry) {
      return HostedEntry{entry.date, [entry] { return customMirror(entry); }, [content, entry] { return content(entry); }};
    };
    WidgetConfiguration::Requests requests{
        [provider, host] { return host(provider->placeholder(TimelineProviderContext{})); },
        [provider, host] {
          std::optional<HostedEntry> result;
          provider->getSnapshot(TimelineProviderContext{true}, [&](Entry entry) { result = host(entry); });
          return result;
        },
        [provider, host] {
          std::optional<HostedTimeline> result;
          provider->getTimeline(TimelineProviderContext{}, [&](Timeline<Entry> timeline) {
            HostedTimeline hosted{{}, timeline.policy};
            hosted.entries.reserve(timeline.entries.size());
            for (const auto& entry : timeline.entries) {
              hosted.entries.push_back(host(entry));
            }
            result = std::move(hosted);
          });
          return result;
        }};
    return WidgetConfiguration(kind_, std::move(requests), displayName_.value_or(SwiftUI::LocalizedStringKey{}),
                               description_.value_or(SwiftUI::LocalizedStringKey{}));
  }

 private:
  std::string kind_;
  std::shared_ptr<const Provider> provider_;
  Content content_;
  std::optional<SwiftUI::LocalizedStringKey> displayName_;
  std::optional<SwiftUI::LocalizedStringKey> description_;
};

}  // namespace WidgetKit
