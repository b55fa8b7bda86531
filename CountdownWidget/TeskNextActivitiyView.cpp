#include "CountdownWidget/TeskNextActivitiyView.hpp"

#include <utility>

namespace TESKWidgetExtension {
namespace {

using namespace SwiftUI;

std::shared_ptr<const Foundation::NSDateFormatter> makeDateFormatter() {
  auto formatter = std::make_shared<Foundation::NSDateFormatter>();
  formatter->setDateStyle(Foundation::DateFormatter::Style::medium);
  formatter->setTimeStyle(Foundation::DateFormatter::Style::shortStyle);
  return formatter;
}

std::shared_ptr<const Foundation::NSDateComponentsFormatter> makeTimeFormatter() {
  auto formatter = std::make_shared<Foundation::NSDateComponentsFormatter>();
  formatter->setAllowedUnits(Foundation::CalendarUnit::day | Foundation::CalendarUnit::hour | Foundation::CalendarUnit::minute);
  formatter->setUnitsStyle(Foundation::DateComponentsFormatter::UnitsStyle::abbreviated);
  return formatter;
}

}  // namespace

TeskNextActivitiyView::TeskNextActivitiyView(TeskWidgetActivity entry)
    : activity(std::move(entry)), formatter(makeDateFormatter()), timeFormatter(makeTimeFormatter()) {}

View TeskNextActivitiyView::body() const {
  const View nameRow = HStack(VerticalAlignment::center, std::nullopt,
                              {Text::verbatim(activity.name), Spacer(), Image::systemName("cube")})
                           .font(Font::headline)
                           .fontWeight(FontWeight::bold)
                           .foregroundStyle(ShapeStyle::accentColor());
  const View dateRow = HStack(VerticalAlignment::center, 4, {Text::verbatim(formatter->string(activity.date)), Spacer()})
                           .font(Font::subheadline)
                           .foregroundStyle(ShapeStyle::secondary());
  std::vector<View> rows{VStack(HorizontalAlignment::center, std::nullopt, {nameRow, dateRow})};
  if (activity.type != TeskActivities::ActivityType::other) {
    const View remaining = Text::verbatim(timeFormatter->string(activity.timeToActivity).value_or(""))
                               .font(Font::headline)
                               .fontWeight(FontWeight::medium);
    rows.push_back(HStack(VerticalAlignment::center, std::nullopt, {Image::systemName("stopwatch"), remaining, Spacer()}));
  }
  return VStack(HorizontalAlignment::leading, 8, std::move(rows));
}

View teskNextActivityContent(const TeskWidgetActivity& entry, bool containerBackgroundAvailable) {
  const View view = TeskNextActivitiyView(entry).body();
  if (containerBackgroundAvailable) {
    return AnyView(view.containerBackground(ShapeStyle::fill().tertiary(), ContainerBackgroundPlacement::widget));
  }
  return view.padding().background();
}

View teskNextActivityContent(const TeskWidgetActivity& entry) {
  return teskNextActivityContent(entry, SwiftUI::containerBackgroundAvailable());
}

}  // namespace TESKWidgetExtension
