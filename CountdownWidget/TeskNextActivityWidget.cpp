/*
 * Builds the widget's static configuration, which pairs the timeline provider with a view builder.
 */
#include "CountdownWidget/TeskNextActivityWidget.hpp"

#include "CountdownWidget/TeskNextActivitiyView.hpp"

namespace TESKWidgetExtension {

WidgetKit::StaticConfiguration<TeskTimeLineProvider> TeskNextActivityWidget::body() const {
  // The provider's entries are each drawn by teskNextActivityContent, which chooses between the
  // container background and padding depending on what the platform supports.
  return WidgetKit::StaticConfiguration<TeskTimeLineProvider>(
             kind, TeskTimeLineProvider(), [](const TeskWidgetActivity& entry) { return teskNextActivityContent(entry); })
      .configurationDisplayName({"Next TESK Activity"})
      .description({"Presents the time until the next TESK relevant activity, such as the launch or the next flyby."});
}

}  // namespace TESKWidgetExtension
