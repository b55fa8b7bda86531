#pragma once
// TeskNextActivitiyView: one timeline entry as the widget shows it: the activity's name beside a cube,
// its date and time, and, for every kind but `other`, a stopwatch with the time left in days, hours and
// minutes. Each view makes its own formatters in the current locale and time zone.
//
//   SwiftUI::View content = TESKWidgetExtension::teskNextActivityContent(entry);  // with the widget background

#include <memory>

#include "CountdownWidget/TeskWidgetActivity.hpp"
#include "Platform/Foundation/Formatting/DateComponentsFormatter.hpp"
#include "Platform/Foundation/Formatting/DateFormatter.hpp"
#include "Platform/SwiftUI/View.hpp"

namespace TESKWidgetExtension {

struct TeskNextActivitiyView {
  explicit TeskNextActivitiyView(TeskWidgetActivity entry);

  TeskWidgetActivity activity;
  std::shared_ptr<const Foundation::NSDateFormatter> formatter;              // medium date, short time
  std::shared_ptr<const Foundation::NSDateComponentsFormatter> timeFormatter;  // days, hours, minutes

  [[nodiscard]] SwiftUI::View body() const;
};

// The widget's content for an entry: the view on the widget's container background where the platform
// has one, else padded on the default background.
[[nodiscard]] SwiftUI::View teskNextActivityContent(const TeskWidgetActivity& entry);
[[nodiscard]] SwiftUI::View teskNextActivityContent(const TeskWidgetActivity& entry, bool containerBackgroundAvailable);

}  // namespace TESKWidgetExtension
