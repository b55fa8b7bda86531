/*
 * Checks what a StaticConfiguration built from a provider hands the host: its kind, texts,
 * placeholder, snapshot and timeline as hosted entries. It checks that a provider which never
 * calls back gives empty results. It also checks that hosting a timeline keeps a label shared by
 * many entries from being copied.
 */
#include "Platform/WidgetKit/StaticConfiguration.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeWidget.hpp"
#include "Helpers/AllocationCounter.hpp"

namespace {

TEST(StaticConfigurationTest, HandsTheHostKindTextsAndRequests) {
  FakeWidget::Provider provider;
  provider.timeline = FakeWidget::countdown;
  // configuration takes the provider by value, but requests is a shared_ptr, so the count read
  // later through provider sees the widget's calls.
  const WidgetKit::WidgetConfiguration widget = FakeWidget::configuration(provider);
  EXPECT_EQ(widget.kind(), "Fake");
  EXPECT_EQ(widget.displayName().key, "Fake Widget");
  EXPECT_EQ(widget.description().key, "For tests.");
  EXPECT_FALSE(widget.hasIntent());
  EXPECT_FALSE(widget.supportedFamilies().has_value());

  // Index 1 is the label, the second field in the order Entry's customMirror lists them.
  EXPECT_EQ(widget.placeholder().mirror()[1].value, (WidgetKit::EntryField{"label", std::string("placeholder")}.value));
  EXPECT_EQ(widget.snapshot()->date, Foundation::Date(1));
  const auto timeline = widget.timeline();
  ASSERT_TRUE(timeline.has_value());
  // One request only: the snapshot and placeholder calls above do not touch the counter, which
  // getTimeline alone increments.
  EXPECT_EQ(*provider.requests, 1);
  ASSERT_EQ(timeline->entries.size(), 3U);
  EXPECT_EQ(timeline->entries[2].mirror(),
            (WidgetKit::EntryMirror{{"date", Foundation::Date(100)}, {"label", std::string("one")}, {"seconds", 1.5}}));
  EXPECT_EQ(timeline->entries[1].view().content(), "two");
  EXPECT_TRUE(timeline->policy.isAtEnd());
}

TEST(StaticConfigurationTest, ReportsAProviderThatNeverCompletes) {
  FakeWidget::Provider provider;
  provider.completes = false;
  const WidgetKit::WidgetConfiguration widget = FakeWidget::configuration(provider);
  // Without a completion call the widget yields an empty optional rather than a default entry.
  EXPECT_FALSE(widget.snapshot().has_value());
  EXPECT_FALSE(widget.timeline().has_value());
}

// Entries whose label is one shared text of a megabyte, as a countdown shares its activity's name.
struct SharedLabelEntry {
  Foundation::Date date;
  // A shared_ptr, so each copied entry points at the same string instead of duplicating it.
  std::shared_ptr<const std::string> label;
  friend WidgetKit::EntryMirror customMirror(const SharedLabelEntry& entry) { return {{"label", *entry.label}}; }
};

struct SharedLabelProvider {
  using Entry = SharedLabelEntry;
  std::shared_ptr<const std::string> label;
  Entry placeholder(const WidgetKit::TimelineProviderContext&) const { return {Foundation::Date(0), label}; }
  void getSnapshot(const WidgetKit::TimelineProviderContext&, const std::function<void(Entry)>& completion) const {
    completion(placeholder({}));
  }
  void getTimeline(const WidgetKit::TimelineProviderContext&,
                   const std::function<void(WidgetKit::Timeline<Entry>)>& completion) const {
    // Sixty-one copies of one entry, each only adding a reference to the label.
    completion({std::vector<Entry>(61, placeholder({})), WidgetKit::TimelineReloadPolicy::atEnd()});
  }
};

// The host keeps what entries share shared: a timeline of 61 entries costs its label once, not once per
// entry, until the host writes an entry out.
TEST(StaticConfigurationTest, HostedEntriesKeepSharedTextsShared) {
  // A label of 1 << 20 = 1,048,576 bytes, so copying it even once would break the bound checked
  // below.
  const auto label = std::make_shared<const std::string>(std::size_t{1} << 20, 'x');
  const WidgetKit::WidgetConfiguration widget =
      WidgetKit::StaticConfiguration<SharedLabelProvider>("Shared", SharedLabelProvider{label},
                                                          [](const SharedLabelEntry& entry) { return SwiftUI::Text::verbatim(*entry.label); });
  std::optional<WidgetKit::HostedTimeline> timeline;
  {
    // Counts allocations only while this scope lasts; the timeline is declared outside so it
    // outlives the count and can be checked afterwards.
    const TestHelpers::AllocationCount count;
    timeline = widget.timeline();
    EXPECT_LT(count.bytes(), label->size());
  }
  ASSERT_TRUE(timeline.has_value());
  ASSERT_EQ(timeline->entries.size(), 61U);
  // Writing the last entry out is where the label is read in full, and it must still hold the
  // shared text.
  EXPECT_EQ(std::get<std::string>(timeline->entries[60].mirror()[0].value), *label);
}

}  // namespace
