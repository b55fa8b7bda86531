/*
 * Builds TeskNextActivitiyView bodies from single activity entries and checks their view trees and
 * their text rendering. The fixture pins the locale and time zone so that the date texts are
 * stable. child walks into the tree by index. The tests cover the rows for each activity kind, the
 * remaining-time text, the date in the current zone, the widget background and its older fallback,
 * and how a long name is cut.
 */
#include "CountdownWidget/TeskNextActivitiyView.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "Helpers/ScopedEnvironment.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"

namespace {

using namespace SwiftUI;
using TeskActivities::ActivityType;
using TESKWidgetExtension::TeskNextActivitiyView;
using TESKWidgetExtension::TeskWidgetActivity;

class TeskNextActivitiyViewTest : public testing::Test {
 protected:
  // These fixture members set LC_ALL and TZ, so the expected date texts below are written for
  // en_US in UTC.
  TestHelpers::ScopedEnvironment locale{"LC_ALL", "en_US.UTF-8"};
  TestHelpers::ScopedEnvironment zone{"TZ", "UTC"};
};

const View& child(const View& view, std::size_t index) {
  EXPECT_LT(index, view.children().size());
  // On a bad index, at throws std::out_of_range after EXPECT_LT has recorded the failure.
  return view.children().at(index);
}

TEST_F(TeskNextActivitiyViewTest, CountdownKindsShowThreeRows) {
  // A missionMilestone entry with zero seconds left yields two children: a title stack holding the
  // name and date rows, and a countdown row.
  const View body = TeskNextActivitiyView({Foundation::Date(750614760), "Launch", ActivityType::missionMilestone, 0}).body();
  EXPECT_EQ(body.kind(), View::Kind::vStack);
  EXPECT_EQ(body.horizontalAlignment(), HorizontalAlignment::leading);
  EXPECT_EQ(body.spacing(), 8.0);
  ASSERT_EQ(body.children().size(), 2U);

  const View& titles = child(body, 0);
  EXPECT_EQ(titles.kind(), View::Kind::vStack);
  EXPECT_EQ(titles.horizontalAlignment(), HorizontalAlignment::center);
  EXPECT_FALSE(titles.spacing().has_value());

  const View& nameRow = child(titles, 0);
  EXPECT_EQ(nameRow.kind(), View::Kind::hStack);
  EXPECT_FALSE(nameRow.spacing().has_value());
  EXPECT_EQ(child(nameRow, 0).content(), "Launch");
  EXPECT_EQ(child(nameRow, 1).kind(), View::Kind::spacer);
  EXPECT_EQ(child(nameRow, 2).kind(), View::Kind::image);
  EXPECT_EQ(child(nameRow, 2).content(), "cube");
  EXPECT_EQ(nameRow.modifiers(), (std::vector<Modifier>{FontModifier{Font::headline}, FontWeightModifier{FontWeight::bold},
                                                        ForegroundStyleModifier{ShapeStyle::accentColor()}}));

  const View& dateRow = child(titles, 1);
  EXPECT_EQ(dateRow.spacing(), 4.0);
  // The date row uses the en_US medium date and short time, with a narrow no-break space before
  // PM.
  EXPECT_EQ(child(dateRow, 0).content(), "Oct 14, 2024 at 4:06\u202FPM");
  EXPECT_EQ(child(dateRow, 1).kind(), View::Kind::spacer);
  EXPECT_EQ(dateRow.modifiers(),
            (std::vector<Modifier>{FontModifier{Font::subheadline}, ForegroundStyleModifier{ShapeStyle::secondary()}}));

  const View& countdown = child(body, 1);
  EXPECT_EQ(countdown.kind(), View::Kind::hStack);
  EXPECT_EQ(child(countdown, 0).content(), "stopwatch");
  EXPECT_EQ(child(countdown, 1).content(), "0m");
  // Only the remaining-time text carries modifiers; the countdown row itself has none.
  EXPECT_EQ(child(countdown, 1).modifiers(), (std::vector<Modifier>{FontModifier{Font::headline}, FontWeightModifier{FontWeight::medium}}));
  EXPECT_EQ(child(countdown, 2).kind(), View::Kind::spacer);
  EXPECT_TRUE(countdown.modifiers().empty());
}

TEST_F(TeskNextActivitiyViewTest, OtherShowsNoCountdown) {
  // An entry of kind other gets only the title stack and no countdown row.
  const View body = TeskNextActivitiyView({Foundation::Date(0), "No Activity", ActivityType::other, 0}).body();
  ASSERT_EQ(body.children().size(), 1U);
  EXPECT_EQ(child(child(child(body, 0), 0), 0).content(), "No Activity");
}

TEST_F(TeskNextActivitiyViewTest, RemainingTimeInDaysHoursAndMinutes) {
  // Not a number: the formatter gives no text, and the row shows the empty text.
  const std::pair<double, std::string_view> cases[] = {{90061, "1d 1h 1m"},
                                                       {59.9, "0m"},
                                                       {7200.5, "2h"},
                                                       {std::numeric_limits<double>::quiet_NaN(), ""},
                                                       {std::numeric_limits<double>::infinity(), ""}};
  // 90061 = 86400 + 3600 + 60 + 1 gives 1d 1h 1m. Seconds under a minute are dropped, so 59.9
  // shows 0m, and 7200.5 shows 2h with no zero minutes.
  for (const auto& [seconds, text] : cases) {
    SCOPED_TRACE(seconds);
    const View body = TeskNextActivitiyView({Foundation::Date(0), "Burn", ActivityType::operation, seconds}).body();
    EXPECT_EQ(child(child(body, 1), 1).content(), text);
  }
  // Beyond the calendar's reach the row shows whatever the view's own formatter makes of it, or nothing.
  const TeskNextActivitiyView huge({Foundation::Date(0), "Burn", ActivityType::operation, 1e300});
  // The expected text comes from the view's own timeFormatter for 1e300, or is empty when that
  // formatter returns no value.
  EXPECT_EQ(child(child(huge.body(), 1), 1).content(), huge.timeFormatter->string(1e300).value_or(""));
}

TEST_F(TeskNextActivitiyViewTest, DateRowShowsTheEntrysDateInTheCurrentZone) {
  const TestHelpers::ScopedEnvironment tokyo("TZ", "Asia/Tokyo");
  const View body = TeskNextActivitiyView({Foundation::Date(750614760), "Launch", ActivityType::flyby, 5}).body();
  // Tokyo is nine hours ahead of UTC, which moves 4:06 PM on Oct 14 to 1:06 AM on Oct 15.
  EXPECT_EQ(child(child(child(body, 0), 1), 0).content(), "Oct 15, 2024 at 1:06\u202FAM");
}

TEST_F(TeskNextActivitiyViewTest, ContentSitsOnTheWidgetBackground) {
  const TeskWidgetActivity entry{Foundation::Date(750614760), "Launch", ActivityType::missionMilestone, 0};
  // By default the body is wrapped in AnyView, with the container background on its single child.
  // Passing false gives the body itself with padding and a background, and both must render to the
  // same text.
  const View modern = TESKWidgetExtension::teskNextActivityContent(entry);
  EXPECT_EQ(modern.kind(), View::Kind::anyView);
  EXPECT_EQ(child(modern, 0).modifiers(), (std::vector<Modifier>{ContainerBackgroundModifier{
                                              ShapeStyle::fill().tertiary(), ContainerBackgroundPlacement::widget}}));
  const View older = TESKWidgetExtension::teskNextActivityContent(entry, false);
  EXPECT_EQ(older.kind(), View::Kind::vStack);
  EXPECT_EQ(older.modifiers(), (std::vector<Modifier>{PaddingModifier{Edges::all, std::nullopt},
                                                      BackgroundModifier{ShapeStyle::background(), Edges::all}}));
  EXPECT_EQ(TextRenderer({.width = 30}).render(modern), TextRenderer({.width = 30}).render(older));
}

TEST_F(TeskNextActivitiyViewTest, ALongNameIsCutToWhatAWidgetCanShow) {
  const auto nameShown = [](const std::string& name) {
    const View body = TeskNextActivitiyView({Foundation::Date(750614760), name, ActivityType::flyby, 0}).body();
    return child(child(child(body, 0), 0), 0).content();
  };
  const std::string syllable = "Kál";  // four characters, the second of two bytes
  std::string name;
  while (name.size() < 4'000'000) {
    name += syllable;
  }
  std::string first512;
  // 128 repetitions of the 4-byte syllable make first512 exactly 512 bytes.
  for (int count = 0; count < 128; ++count) {
    first512 += syllable;
  }
  // The shown name stops at 512 bytes: the multi-megabyte name and first512 + K both come out as
  // first512, while first512 itself and a short name pass through unchanged.
  EXPECT_EQ(nameShown(name), first512);
  EXPECT_EQ(nameShown(first512), first512);
  EXPECT_EQ(nameShown(first512 + "K"), first512);
  EXPECT_EQ(nameShown("Launch"), "Launch");
  // Drawn as the whole name would be: cut at the edge, with an ellipsis.
  const auto drawn = [](const std::string& shown) {
    return TextRenderer({.width = 30}).render(
        TESKWidgetExtension::teskNextActivityContent({Foundation::Date(750614760), shown, ActivityType::flyby, 0}));
  };
  // At width 30 only the start of the name fits, so the cut name draws exactly as first512
  // followed by two more characters.
  EXPECT_EQ(drawn(name), drawn(first512 + "Ka"));
  // Width 30 leaves 26 columns inside two-column margins: 21 characters of name, the ellipsis,
  // three spacer columns and the cube.
  EXPECT_EQ(drawn(name).rfind("\n  KálKálKálKálKálKálKál…   ⬡\n", 0), 0U) << drawn(name);
}

}  // namespace
