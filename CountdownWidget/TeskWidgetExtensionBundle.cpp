/*
 * Lists the widgets the extension offers; the list holds only the next-activity widget's
 * configuration.
 */
#include "CountdownWidget/TeskWidgetExtensionBundle.hpp"

#include "CountdownWidget/TeskNextActivityWidget.hpp"

namespace TESKWidgetExtension {

std::vector<WidgetKit::WidgetConfiguration> TeskWidgetExtensionBundle::body() const {
  return {TeskNextActivityWidget().body()};
}

}  // namespace TESKWidgetExtension
