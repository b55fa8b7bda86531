/*
 * Tests TeskTimeLineProvider::makeTimeline, which takes a loader closure and picks the first
 * activity in the file dated after the clock. For that activity it yields one entry per second of
 * countdown, capped at 61. Otherwise it yields a single "No Activity" entry with a reload one
 * minute later. The fixture writes each schedule to a fresh numbered file, pins the clock at now
 * through a scoped clock, and captures standard output so each test can check what the loader
 * printed. Later tests cover allocation failure, a remaining time that turns negative, extreme
 * dates, and the placeholder, snapshot and getTimeline entry points.
 */
#include "CountdownWidget/TeskTimeLineProvider.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "CountdownWidget/WidgetData.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/WidgetKit/WidgetDiagnostics.hpp"
#include "Helpers/TemporaryDirectory.hpp"
#include "Schedules.hpp"

namespace {

using Foundation::Date;
using TeskActivities::ActivityType;
using TESKWidgetExtension::TeskTimeLineProvider;
using TESKWidgetExtension::TeskWidgetActivity;

// This is the fixed clock value for the fixture; schedule() offsets every item date from it, so an
// item at 30.5 lands 30.5 seconds after now.
constexpr Date now(800000000);

class TeskTimeLineProviderTest : public testing::Test {
 protected:
  // The timeline for a schedule file with this content, and what it printed.
  WidgetKit::Timeline<TeskWidgetActivity> timelineFor(const std::optional<std::string>& content) {
    // The counter gives each call its own path in the one temporary folder, so a call never reads
    // a file left by an earlier one. With no content nothing is written, and the loader finds no
    // file.
    const auto place = std::to_string(++calls) + "/widgetData.json";  // a fresh place for every call
    const auto file = folder.path() / place;
    if (content) {
      folder.write(place, *content);
    }
    // Capture starts before makeTimeline so that the line printed during loading, such as "no
    // local data" or "caught error", ends up in printed.
    testing::internal::CaptureStdout();
    auto timeline = TeskTimeLineProvider::makeTimeline(
        [&file] { return TESKWidgetExtension::loadWidgetData(Foundation::URL::fileURL(file.string())); });
    printed = testing::internal::GetCapturedStdout();
    return timeline;
  }

  // Item dates are written relative to the fixed clock: an item at -60 becomes one minute before
  // now in the JSON.
  static std::string schedule(std::vector<Schedules::Item> items) {
    for (auto& item : items) {
      item.date += now.timeIntervalSinceReferenceDate();
    }
    return Schedules::json(items);
  }

  static void expectNoActivity(const WidgetKit::Timeline<TeskWidgetActivity>& timeline) {
    ASSERT_EQ(timeline.entries.size(), 1U);
    // The fallback entry is dated one minute after now, named "No Activity", of type other, with
    // zero time left. The reload policy asks for a fresh timeline at that same minute.
    EXPECT_EQ(timeline.entries[0], (TeskWidgetActivity{now.addingTimeInterval(60), "No Activity", ActivityType::other, 0}));
    EXPECT_EQ(timeline.policy, WidgetKit::TimelineReloadPolicy::after(now.addingTimeInterval(60)));
  }

  TestHelpers::TemporaryDirectory folder;
  Foundation::ScopedClock clock{now};
  std::string printed;
  int calls = 0;
};

TEST_F(TeskTimeLineProviderTest, CountsDownSecondBySecondToTheNextActivity) {
  // With 30.5 seconds left the entries hold 30.5, 29.5, ... 0.5, which is 31 entries. Each keeps
  // the activity's date, and the remaining time falls by one per index.
  const auto timeline = timelineFor(schedule({{30.5, "Io Flyby"}}));
  ASSERT_EQ(timeline.entries.size(), 31U);
  for (std::size_t index = 0; index < timeline.entries.size(); ++index) {
    EXPECT_EQ(timeline.entries[index],
              (TeskWidgetActivity{now.addingTimeInterval(30.5), "Io Flyby", ActivityType::flyby, 30.5 - static_cast<double>(index)}));
  }
  // A policy at its end asks for no reload, and a good file prints nothing.
  EXPECT_TRUE(timeline.policy.isAtEnd());
  EXPECT_EQ(printed, "");
}

TEST_F(TeskTimeLineProviderTest, StopsAtSixtyOneEntries) {
  // Two hours left would give 7201 entries at one per second. The timeline stops at 61, so the
  // last entry holds 7200 - 60 = 7140.
  const auto timeline = timelineFor(schedule({{7200, "Burn", "operation"}}));
  ASSERT_EQ(timeline.entries.size(), 61U);
  for (const auto& entry : timeline.entries) {  // one name for all, however long it is
    // Equal data pointers show that every entry shares the same name storage.
    EXPECT_EQ(entry.name.str().data(), timeline.entries.front().name.str().data());
  }
  EXPECT_EQ(timeline.entries.front().timeToActivity, 7200);
  EXPECT_EQ(timeline.entries.back().timeToActivity, 7140);
  EXPECT_EQ(timeline.entries.back().date, now.addingTimeInterval(7200));
  EXPECT_EQ(timeline.entries.back().type, ActivityType::operation);
}

TEST_F(TeskTimeLineProviderTest, TakesTheFirstFutureActivityInDocumentOrder) {
  // Items are scanned in file order, not by date. The past item is skipped, so the three-day item
  // wins even though an hour-away item comes after it.
  const auto timeline = timelineFor(schedule({{-60, "Past"}, {3 * 86400, "In three days", "survey"}, {3600, "In an hour"}, {0, "Now"}}));
  EXPECT_EQ(timeline.entries.front().name, "In three days");
  // When the only candidate is dated exactly now, only a single entry comes back.
  EXPECT_EQ(timelineFor(schedule({{-1, "Past"}, {0, "Now", "calibration"}})).entries.size(), 1U);  // dated exactly now
}

TEST_F(TeskTimeLineProviderTest, FallsBackToNoActivity) {
  // Each case pairs file content with the expected printed text. An empty schedule and an all-past
  // schedule print nothing, while a missing file prints the loader's line.
  const std::pair<std::optional<std::string>, std::string_view> cases[] = {
      {schedule({}), ""},
      {schedule({{-3600, "Past"}, {-0.001, "Just past"}}), ""},
      {std::nullopt, "no local data\n"},
  };
  for (const auto& [content, expectedOutput] : cases) {
    SCOPED_TRACE(content.value_or("no file"));
    expectNoActivity(timelineFor(content));
    EXPECT_EQ(printed, expectedOutput);
  }
}

TEST_F(TeskTimeLineProviderTest, RunningOutOfMemoryGivesNoActivity) {
  testing::internal::CaptureStdout();
  // The loader throws bad_alloc; makeTimeline turns this into the fallback timeline without
  // printing anything.
  const auto timeline = TeskTimeLineProvider::makeTimeline([]() -> std::optional<TeskActivities::Activities> { throw std::bad_alloc(); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  expectNoActivity(timeline);
}

TEST_F(TeskTimeLineProviderTest, AFileThatDoesNotDecodeIsCaughtAndPrinted) {
  // The three inputs are a truncated document, an empty file, and a generated schedule whose item
  // name holds JSON syntax; each fails to decode.
  for (const std::string& content : {std::string("{\"activities\":"), std::string(), schedule({{10, "Two kinds\",\"type\":{}}"}})}) {
    SCOPED_TRACE(content);
    expectNoActivity(timelineFor(content));
    // rfind at position 0 tests for a prefix, and the newline count makes sure exactly one line
    // was printed.
    EXPECT_EQ(printed.rfind("caught error: Failed to decode: The data couldn\u2019t be read because ", 0), 0U) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  }
}

// Beyond its line, the provider tells the host the decoder's own error, so that a person can find the
// wrong key of the file.
TEST_F(TeskTimeLineProviderTest, ReportsTheDecodersErrorToTheHost) {
  std::vector<std::string> reported;
  // The listener receives each error the provider hands to the host. A decoding error is reduced
  // to its coding path, and anything else to a marker.
  const WidgetKit::DiagnosticListener listener([&reported](const std::exception& error) {
    const auto* decoding = dynamic_cast<const Foundation::DecodingError*>(&error);
    reported.push_back(decoding != nullptr ? Foundation::description(decoding->context().codingPath) : "another error");
  });
  std::string content = schedule({{10, "Io"}, {20, "Europa"}});
  // 13 is the length of "\"duration\":60". Replacing the last occurrence corrupts the second
  // activity, so the reported path ends at Index 1's duration key.
  content.replace(content.rfind("\"duration\":60"), 13, "\"duration\":\"long\"");
  expectNoActivity(timelineFor(content));
  EXPECT_EQ(reported, std::vector<std::string>{R"([CodingKeys(stringValue: "activities", intValue: nil), )"
                                               R"(_CodingKey(stringValue: "Index 1", intValue: 1), CodingKeys(stringValue: "duration", intValue: nil)])"});
  EXPECT_EQ(printed, "caught error: Failed to decode: The data couldn\u2019t be read because it isn\u2019t in the correct format.\n");

  // Without a file the loader reports where it looked; a good schedule gives nothing to report.
  reported.clear();
  (void)timelineFor(std::nullopt);
  // A missing file is also reported to the host, but not as a decoding error.
  EXPECT_EQ(reported, std::vector<std::string>{"another error"});
  reported.clear();
  (void)timelineFor(schedule({{10, "Io"}}));
  EXPECT_EQ(reported, std::vector<std::string>{});
}

TEST_F(TeskTimeLineProviderTest, RemainingTimeThatTurnedNegativeGivesNoActivity) {
  // The activity is due when chosen; by the time the remaining time is read, it has begun.
  double clockReads = 0;
  // Each clock read moves time on by two seconds: reads return now, now+2, now+4. An activity one
  // second ahead is therefore in the future when chosen, and already begun when its remaining time
  // is computed.
  const Foundation::ScopedClock moving([&clockReads] { return now.addingTimeInterval(clockReads++ * 2); });
  const auto timeline = TeskTimeLineProvider::makeTimeline([] {
    // The arguments are one activity dated now+1 with a duration of 1, all four distance series
    // absent, a creation date of now, and version 1.
    return TeskActivities::Activities({{now.addingTimeInterval(1), 1, "Brief", ActivityType::flyby}}, std::nullopt,
                                      std::nullopt, std::nullopt, std::nullopt, now, 1);
  });
  ASSERT_EQ(timeline.entries.size(), 1U);
  EXPECT_EQ(timeline.entries[0].name, "No Activity");
  // The fallback still asks for a reload, unlike a finished countdown.
  EXPECT_FALSE(timeline.policy.isAtEnd());
}

TEST_F(TeskTimeLineProviderTest, ExtremeDatesStayBounded) {
  // These dates are written raw, not offset by now. An item at 1e300 seconds still gives the
  // capped 61 entries, and one at -1e300 counts as past.
  const auto far = timelineFor(Schedules::json({{1e300, "Far"}}));
  EXPECT_EQ(far.entries.size(), 61U);
  expectNoActivity(timelineFor(Schedules::json({{-1e300, "Long ago"}})));
}

TEST_F(TeskTimeLineProviderTest, PlaceholderAndSnapshotNeedNoFile) {
  // This is the fixed entry that the placeholder and the snapshot both return.
  const TeskWidgetActivity launch{Date(750614760), "Launch", ActivityType::missionMilestone, 0};
  testing::internal::CaptureStdout();
  // Building the provider and asking for a placeholder or snapshot reads no file.
  const TeskTimeLineProvider provider;
  EXPECT_EQ(provider.placeholder({}), launch);
  int completions = 0;
  provider.getSnapshot({}, [&](TeskWidgetActivity entry) {
    ++completions;
    EXPECT_EQ(entry, launch);
  });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no "no local data": nothing was read
}

TEST_F(TeskTimeLineProviderTest, GetTimelineCompletesOnceBeforeReturning) {
  int completions = 0;
  testing::internal::CaptureStdout();
  // The completion runs before getTimeline returns. The test process has no data location, so the
  // fallback timeline comes back and the loader prints its line.
  TeskTimeLineProvider().getTimeline({}, [&](const WidgetKit::Timeline<TeskWidgetActivity>& timeline) {
    ++completions;
    expectNoActivity(timeline);  // the test program has no group container
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "no local data\n");
  EXPECT_EQ(completions, 1);
}

}  // namespace
