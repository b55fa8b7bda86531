#pragma once
// TeskWidgetExtensionBundle: the widgets this extension offers: the one next-activity widget.

#include <vector>

#include "Platform/WidgetKit/WidgetConfiguration.hpp"

namespace TESKWidgetExtension {

struct TeskWidgetExtensionBundle {
  [[nodiscard]] std::vector<WidgetKit::WidgetConfiguration> body() const;
};

}  // namespace TESKWidgetExtension
