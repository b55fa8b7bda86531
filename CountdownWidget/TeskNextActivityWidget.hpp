#pragma once
// TeskNextActivityWidget: the widget "Next TESK Activity": a static configuration (nothing for the user
// to set) of the timeline provider and the next-activity view, offered in the host's default families.

#include <string>

#include "CountdownWidget/TeskTimeLineProvider.hpp"
#include "Platform/WidgetKit/StaticConfiguration.hpp"

namespace TESKWidgetExtension {

struct TeskNextActivityWidget {
  std::string kind = "TeskNextActivity";

  [[nodiscard]] WidgetKit::StaticConfiguration<TeskTimeLineProvider> body() const;
};

}  // namespace TESKWidgetExtension
