/*
 * Drives a TimelineWatch from a fake clock. Each step sets the time, shows the entry due then
 * through the show callback and returns when the next step is due. The tests cover moving one
 * entry per second, holding the last entry until an after-policy date, and asking again each
 * second while the provider gives nothing.
 */
#include "Platform/WidgetKit/TimelineWatch.hpp"

#include <gtest/gtest.h>

#include "FakeWidget.hpp"

namespace {

using Foundation::Date;

// Steps the watch at the given times and tells which entry each step showed and when the next is due.
struct Recorder {
  std::vector<std::string> shown;
  std::vector<Date> nextSteps;

  void run(WidgetKit::TimelineWatch& watch, Date& now, const std::vector<double>& times) {
    for (const double time : times) {
      now = Date(time);
      nextSteps.push_back(watch.step());
    }
  }
};

class TimelineWatchTest : public testing::Test {
 protected:
  Date now;
  // Routes the clock to now, so Date::now() in the provider and in the watch reads the time the
  // recorder sets.
  Foundation::ScopedClock clock{[this] { return now; }};
  Recorder recorder;
  WidgetKit::TimelineWatch::Show show = [this](const WidgetKit::HostedEntry& entry) {
    // Index 1 is the label in FakeWidget's Entry mirror.
    recorder.shown.push_back(std::get<std::string>(entry.mirror()[1].value));
  };
};

TEST_F(TimelineWatchTest, ShowsOneEntryPerSecondAndReloadsAtTheEnd) {
  FakeWidget::Provider provider;
  provider.timeline = FakeWidget::countdown;
  WidgetKit::TimelineWatch watch(FakeWidget::configuration(provider), show);
  // At 12.5 the next step is still due at 13, on a whole second; at 13 the three entries are used
  // up, so the atEnd policy reloads and "three" shows again, making the second request.
  recorder.run(watch, now, {10, 11, 12.5, 13, 14});
  EXPECT_EQ(recorder.shown, (std::vector<std::string>{"three", "two", "one", "three", "two"}));
  EXPECT_EQ(recorder.nextSteps, (std::vector<Date>{Date(11), Date(12), Date(13), Date(14), Date(15)}));
  EXPECT_EQ(watch.requestCount(), 2);
}

TEST_F(TimelineWatchTest, KeepsTheLastEntryUntilTheReloadDate) {
  FakeWidget::Provider provider;
  provider.timeline = [] {
    // The reload date is taken from the faked clock on each request, so the request at 0 sets it
    // to 60 and 59.9 still shows the first timeline.
    return WidgetKit::Timeline<FakeWidget::Entry>{{{Date(0), "idle", 0}},
                                                  WidgetKit::TimelineReloadPolicy::after(Date::now().addingTimeInterval(60))};
  };
  WidgetKit::TimelineWatch watch(FakeWidget::configuration(provider), show);
  recorder.run(watch, now, {0, 1, 30, 59.9, 60, 61});
  EXPECT_EQ(recorder.shown, std::vector<std::string>(6, "idle"));
  EXPECT_EQ(watch.requestCount(), 2);  // at 0 and at 60
  EXPECT_EQ(*provider.requests, 2);
}

TEST_F(TimelineWatchTest, AsksAgainEverySecondWhileThereIsNothingToShow) {
  FakeWidget::Provider provider;
  provider.completes = false;
  WidgetKit::TimelineWatch watch(FakeWidget::configuration(provider), show);
  // Each step with nothing to show asks again and sets the next step one second later.
  recorder.run(watch, now, {5, 6});
  EXPECT_TRUE(recorder.shown.empty());
  EXPECT_EQ(recorder.nextSteps, (std::vector<Date>{Date(6), Date(7)}));
  EXPECT_EQ(watch.requestCount(), 2);
}

}  // namespace
