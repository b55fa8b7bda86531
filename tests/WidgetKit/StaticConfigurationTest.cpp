#include "Platform/WidgetKit/StaticConfiguration.hpp"

#include <gtest/gtest.h>

#include "FakeWidget.hpp"

namespace {

TEST(StaticConfigurationTest, HandsTheHostKindTextsAndRequests) {
  FakeWidget::Provider provider;
  provider.timeline = FakeWidget::countdown;
  const WidgetKit::WidgetConfiguration widget = FakeWidget::configuration(provider);
  EXPECT_EQ(widget.kind(), "Fake");
  EXPECT_EQ(widget.displayName().key, "Fake Widget");
  EXPECT_EQ(widget.description().key, "For tests.");
  EXPECT_FALSE(widget.hasIntent());
  EXPECT_FALSE(widget.supportedFamilies().has_value());

  EXPECT_EQ(widget.placeholder().mirror[1].value, (WidgetKit::EntryField{"label", std::string("placeholder")}.value));
  EXPECT_EQ(widget.snapshot()->date, Foundation::Date(1));
  const auto timeline = widget.timeline();
  ASSERT_TRUE(timeline.has_value());
  EXPECT_EQ(*provider.requests, 1);
  ASSERT_EQ(timeline->entries.size(), 3U);
  EXPECT_EQ(timeline->entries[2].mirror,
            (WidgetKit::EntryMirror{{"date", Foundation::Date(100)}, {"label", std::string("one")}, {"seconds", 1.5}}));
  EXPECT_EQ(timeline->entries[1].view().content(), "two");
  EXPECT_TRUE(timeline->policy.isAtEnd());
}

TEST(StaticConfigurationTest, ReportsAProviderThatNeverCompletes) {
  FakeWidget::Provider provider;
  provider.completes = false;
  const WidgetKit::WidgetConfiguration widget = FakeWidget::configuration(provider);
  EXPECT_FALSE(widget.snapshot().has_value());
  EXPECT_FALSE(widget.timeline().has_value());
}

}  // namespace
