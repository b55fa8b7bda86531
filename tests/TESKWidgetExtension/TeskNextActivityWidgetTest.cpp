/*
 * Checks the widget side of the extension: the bundle's body lists the widget configurations it
 * offers, and the widget's own body pairs a timeline provider with a view builder. The first test
 * reads the bundle's single configuration. The second asks the provider for its placeholder entry,
 * feeds that entry to the content closure, and then converts the configuration to the host type to
 * compare the placeholder's fields.
 */
#include "CountdownWidget/TeskNextActivityWidget.hpp"

#include <gtest/gtest.h>

#include "CountdownWidget/TeskWidgetExtensionBundle.hpp"

namespace {

TEST(TeskNextActivityWidgetTest, TheBundleOffersOneStaticWidget) {
  EXPECT_EQ(TESKWidgetExtension::TeskNextActivityWidget().kind, "TeskNextActivity");
  const auto widgets = TESKWidgetExtension::TeskWidgetExtensionBundle().body();
  ASSERT_EQ(widgets.size(), 1U);
  const auto& widget = widgets.front();
  EXPECT_EQ(widget.kind(), "TeskNextActivity");
  EXPECT_EQ(widget.displayName().key, "Next TESK Activity");
  EXPECT_EQ(widget.description().key,
            "Presents the time until the next TESK relevant activity, such as the launch or the next flyby.");
  EXPECT_FALSE(widget.hasIntent());
  // The widget gives no family list at all, rather than an empty one, and it has no intent.
  EXPECT_FALSE(widget.supportedFamilies().has_value());
}

TEST(TeskNextActivityWidgetTest, TheConfigurationServesTheProviderAndTheView) {
  const auto configuration = TESKWidgetExtension::TeskNextActivityWidget().body();
  const auto entry = configuration.provider().placeholder({});
  EXPECT_EQ(entry.name, "Launch");
  EXPECT_EQ(configuration.content()(entry).kind(), SwiftUI::View::Kind::anyView);

  // The host-side copy is compared only through its mirror, a list of field names paired with
  // their values.
  const WidgetKit::WidgetConfiguration hosted = configuration;
  EXPECT_EQ(hosted.placeholder().mirror(),
            (WidgetKit::EntryMirror{{"date", Foundation::Date(750614760)},
                                    {"name", std::string("Launch")},
                                    {"type", std::string("missionMilestone")},
                                    {"timeToActivity", 0.0}}));
}

}  // namespace
