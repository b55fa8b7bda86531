#include "CountdownWidget/WidgetData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "CountdownWidget/TeskTimeLineProvider.hpp"
#include "Helpers/AddressSpaceLimit.hpp"
#include "Helpers/TemporaryDirectory.hpp"
#include "Schedules.hpp"

namespace {

using TESKWidgetExtension::loadWidgetData;
using TESKWidgetExtension::WidgetError;

Foundation::URL fileURL(const std::filesystem::path& path) { return Foundation::URL::fileURL(path.string()); }

TEST(WidgetDataTest, WithoutAFileSaysNoLocalDataOnEveryCall) {
  const TestHelpers::TemporaryDirectory folder;
  folder.write("folder/widgetData.json/inside", "");
  const std::optional<Foundation::URL> places[] = {fileURL(folder.path() / "missing.json"),
                                                   fileURL(folder.path() / "folder" / "widgetData.json"), std::nullopt};
  for (const auto& place : places) {
    SCOPED_TRACE(place ? place->path() : "no container");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadWidgetData(place).has_value());
    EXPECT_FALSE(loadWidgetData(place).has_value());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no local data\nno local data\n");
  }
}

TEST(WidgetDataTest, AFileThatDoesNotDecodeThrowsQuietly) {
  const std::string bad[] = {
      "",
      "{\"created\":0,\"version\":1,\"activities\":[{\"date\":1,\"duration\":1,\"name\":\"x\",\"type\":{\"flyby\":{},\"survey\":{}}}]}",
      "{\"created\":0,\"version\":1,\"activities\":[",
      "{\"created\":0,\"version\":2.5,\"activities\":[]}",
      "{\"version\":1,\"activities\":[]}",
      "\xff\xfe\x00\x01",
      std::string(100000, '['),
  };
  for (const auto& content : bad) {
    SCOPED_TRACE(content.substr(0, 80));
    const TestHelpers::TemporaryDirectory folder;
    const auto file = folder.write("widgetData.json", content);
    testing::internal::CaptureStdout();
    try {
      (void)loadWidgetData(fileURL(file));
      ADD_FAILURE() << "decoded";
    } catch (const WidgetError& error) {
      EXPECT_EQ(error.caseValue(), WidgetError::Case::decodingError);
      EXPECT_EQ(error.description().rfind("Failed to decode: The data couldn\u2019t be read because ", 0), 0U) << error.description();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

// What the loader printed, when the timeline made from the file is the "No Activity" one.
std::optional<std::string> printedBeforeNoActivity(const std::filesystem::path& file) {
  testing::internal::CaptureStdout();
  const auto timeline = TESKWidgetExtension::TeskTimeLineProvider::makeTimeline([&] { return loadWidgetData(fileURL(file)); });
  std::string printed = testing::internal::GetCapturedStdout();
  const bool noActivity = timeline.entries.size() == 1 && timeline.entries[0].name == "No Activity";
  return noActivity ? std::optional(std::move(printed)) : std::nullopt;
}

TEST(WidgetDataTest, AScheduleTooLargeToHoldIsNoLocalData) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("widgetData.json", "");
  std::filesystem::resize_file(file, std::uintmax_t{40} << 30);  // sparse: takes no room on the disk
  EXPECT_EQ(printedBeforeNoActivity(file), "no local data\n");
}

TEST(WidgetDataTest, RunningOutOfMemoryIsNoLocalData) {
  if (!TestHelpers::addressSpaceLimitsWork) {
    GTEST_SKIP() << "no address-space limits under the sanitizers";
  }
  const TestHelpers::TemporaryDirectory folder;
  // Under the size limit, but far more than the process may take.
  const auto unreadable = folder.write("unreadable/widgetData.json", "");
  std::filesystem::resize_file(unreadable, std::uintmax_t{256} << 20);
  EXPECT_TRUE(TestHelpers::succeedsWithin(std::size_t{64} << 20, [&] { return printedBeforeNoActivity(unreadable) == "no local data\n"; }));

  // Read in full, but its twelve million numbers do not fit once decoded: however the decoder reports it,
  // the widget goes on.
  std::string numbers;
  for (int count = 0; count < 12'000'000; ++count) {
    numbers += count == 0 ? "0" : ",0";
  }
  const auto undecodable = folder.write("undecodable/widgetData.json",
                                        "{\"created\":0,\"version\":1,\"activities\":[],\"distanceToSun\":{\"times\":[" +
                                            numbers + "],\"distances\":[]}}");
  EXPECT_TRUE(TestHelpers::succeedsWithin(std::size_t{72} << 20, [&] {
    const auto printed = printedBeforeNoActivity(undecodable);
    return printed == "no local data\n" || printed.value_or("").rfind("caught error: Failed to decode: ", 0) == 0;
  }));
  // With room enough, the same file decodes.
  EXPECT_EQ(loadWidgetData(fileURL(undecodable))->distanceToSun()->times().size(), 12'000'000U);
}

TEST(WidgetDataTest, ReturnsTheWholeDocumentInFileOrder) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("widgetData.json", Schedules::json({{900, "Later"}, {100, "Sooner", "survey"}, {-5, "Past", "other"}}));
  const auto schedule = loadWidgetData(fileURL(file));
  ASSERT_TRUE(schedule.has_value());
  ASSERT_EQ(schedule->activities().size(), 3U);
  EXPECT_EQ(schedule->activities()[0].name, "Later");
  EXPECT_EQ(schedule->activities()[1].date, Foundation::Date(100));
  EXPECT_EQ(schedule->activities()[1].type, TeskActivities::ActivityType::survey);
  EXPECT_EQ(schedule->activities()[2].type, TeskActivities::ActivityType::other);
}

TEST(WidgetDataTest, TheGroupIdentifierMustBeAText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<string>group.org.tesk</string>", "group.org.tesk"},
      {"<integer>42</integer>", ""},
      {"<true/>", ""},
      {"<dict/>", ""},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    const TestHelpers::TemporaryDirectory folder;
    folder.write("Info.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>TeskAppGroup</key>" +
                                   std::string(value) + "</dict></plist>");
    EXPECT_EQ(TESKWidgetExtension::appGroupIdentifier(Foundation::Bundle(fileURL(folder.path()))), expected);
  }
  const TestHelpers::TemporaryDirectory empty;
  EXPECT_EQ(TESKWidgetExtension::appGroupIdentifier(Foundation::Bundle(fileURL(empty.path()))), "");
}

TEST(WidgetDataTest, TheLocationsAreMadeOnceEvenUnderConcurrentFirstUse) {
  std::vector<const void*> seen(16);
  std::vector<std::thread> threads;
  for (std::size_t index = 0; index < seen.size(); ++index) {
    threads.emplace_back([&seen, index] { seen[index] = &TESKWidgetExtension::widgetDataFileURL(); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(std::set<const void*>(seen.begin(), seen.end()).size(), 1U);
  // The test program has no Info.plist beside it: no identifier, so no container and no file.
  EXPECT_EQ(TESKWidgetExtension::appGroupIdentifier(), "");
  EXPECT_FALSE(TESKWidgetExtension::appGroupContainerURL().has_value());
  EXPECT_FALSE(TESKWidgetExtension::widgetDataFileURL().has_value());
  testing::internal::CaptureStdout();
  EXPECT_FALSE(loadWidgetData().has_value());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "no local data\n");
}

}  // namespace
