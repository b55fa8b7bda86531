#include "CountdownWidget/TeskNextActivitiyView.hpp"

#include <string>
#include <string_view>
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

// The name as far as any widget can show it: a line of a widget holds a few dozen characters, so the
// first 512 leave every renderer the same text to cut with its ellipsis, and a name of megabytes costs
// no more to lay out than a short one. Characters are counted by their first bytes, as a cut there never
// splits one.
std::string shownName(std::string_view name) {
  constexpr std::size_t shownCharacters = 512;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80 && characters++ == shownCharacters) {
      return std::string(name.substr(0, at));
    }
  }
  return std::string(name);
}

}  // namespace

TeskNextActivitiyView::TeskNextActivitiyView(TeskWidgetActivity entry)
    : activity(std::move(entry)), formatter(makeDateFormatter()), timeFormatter(makeTimeFormatter()) {}

View TeskNextActivitiyView::body() const {
  const View nameRow = HStack(VerticalAlignment::center, std::nullopt,
                              {Text::verbatim(shownName(activity.name.str())), Spacer(), Image::systemName("cube")})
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
