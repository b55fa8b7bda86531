/*
 * Tests loadWidgetData and the location helpers. appGroupIdentifier reads TeskAppGroup from a
 * bundle's Info.plist. appGroupContainerURL and widgetDataDirectoryURL derive folders from it
 * under XDG_DATA_HOME, and widgetDataFileURL names the JSON file inside. A missing file, one too
 * large to hold, or memory running out yields no value and prints "no local data". A file that
 * fails to decode instead throws a WidgetError without printing. The location test runs a copy of
 * the test program as a child to see how the locations behave when threads ask for them at once.
 */
#include "CountdownWidget/WidgetData.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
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
  // The second place is a directory, because a file was written inside it; it counts as no data,
  // just like a missing path.
  folder.write("folder/widgetData.json/inside", "");
  const std::optional<Foundation::URL> places[] = {fileURL(folder.path() / "missing.json"),
                                                   fileURL(folder.path() / "folder" / "widgetData.json"), std::nullopt};
  for (const auto& place : places) {
    SCOPED_TRACE(place ? place->path() : "no container");
    testing::internal::CaptureStdout();
    // The load is called twice to show that the line is printed on every call.
    EXPECT_FALSE(loadWidgetData(place).has_value());
    EXPECT_FALSE(loadWidgetData(place).has_value());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no local data\nno local data\n");
  }
}

TEST(WidgetDataTest, AFileThatDoesNotDecodeThrowsQuietly) {
  // Each content fails differently; among them are a type with two cases, a truncated array, a
  // fractional version, a missing created key, and 100000 open brackets.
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
    // A decode failure is thrown, not printed, so standard output stays empty.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

// What the loader printed, when the timeline made from the file is the "No Activity" one.
std::optional<std::string> printedBeforeNoActivity(const std::filesystem::path& file) {
  // Output is returned only when the timeline is the fallback. An empty optional means a real
  // countdown came back, and it compares unequal to any text.
  testing::internal::CaptureStdout();
  const auto timeline = TESKWidgetExtension::TeskTimeLineProvider::makeTimeline([&] { return loadWidgetData(fileURL(file)); });
  std::string printed = testing::internal::GetCapturedStdout();
  const bool noActivity = timeline.entries.size() == 1 && timeline.entries[0].name == "No Activity";
  return noActivity ? std::optional(std::move(printed)) : std::nullopt;
}

TEST(WidgetDataTest, AScheduleTooLargeToHoldIsNoLocalData) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("widgetData.json", "");
  // 40 << 30 bytes is 40 GiB of zeros, which the loader treats as no local data instead of trying
  // to read it.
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
  // 256 << 20 bytes is 256 MiB, which is read under a 64 MiB (64 << 20) address-space limit.
  std::filesystem::resize_file(unreadable, std::uintmax_t{256} << 20);
  EXPECT_TRUE(TestHelpers::succeedsWithin(std::size_t{64} << 20, [&] { return printedBeforeNoActivity(unreadable) == "no local data\n"; }));

  // Read in full, but its twelve million numbers do not fit once decoded: no local data either, not a
  // file that does not decode.
  std::string numbers;
  // Twelve million zeros joined by commas come to about 24 MB of text. This is read under a 72 MiB
  // limit.
  for (int count = 0; count < 12'000'000; ++count) {
    numbers += count == 0 ? "0" : ",0";
  }
  const auto undecodable = folder.write("undecodable/widgetData.json",
                                        "{\"created\":0,\"version\":1,\"activities\":[],\"distanceToSun\":{\"times\":[" +
                                            numbers + "],\"distances\":[]}}");
  EXPECT_TRUE(TestHelpers::succeedsWithin(std::size_t{72} << 20, [&] {
    return printedBeforeNoActivity(undecodable) == "no local data\n";
  }));
  // With room enough, the same file decodes.
  EXPECT_EQ(loadWidgetData(fileURL(undecodable))->distanceToSun()->times().size(), 12'000'000U);
}

TEST(WidgetDataTest, ReturnsTheWholeDocumentInFileOrder) {
  const TestHelpers::TemporaryDirectory folder;
  // Schedules::json writes these dates unchanged, so Sooner is dated 100. The items come back in
  // file order, not sorted by date.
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
  // Only a string value counts. An integer, a boolean or a dictionary gives an empty identifier,
  // and so does a bundle with no Info.plist.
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

// The locations depend on the main bundle's Info.plist, which sits beside the program, and on
// XDG_DATA_HOME. This test runs a copy of its program in a folder of its own, with an Info.plist, as a
// probe: the probe's threads ask for the locations at once, then the probe moves XDG_DATA_HOME and
// rewrites the Info.plist, and asks again. It writes what it saw to the file that TESK_LOCATION_PROBE
// names.
constexpr const char* probeVariable = "TESK_LOCATION_PROBE";

std::string infoPlist(std::string_view group) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>TeskAppGroup</key><string>" + std::string(group) +
         "</string></dict></plist>";
}

std::string pathOf(const std::optional<Foundation::URL>& url) { return url ? url->path() : "none"; }

// Sixteen threads spin until go is set, then each asks for the file URL at the same moment. After
// they are joined, the probe moves XDG_DATA_HOME and rewrites the Info.plist beside its own
// program. It then writes the distinct paths the threads saw and the four locations. If the
// locations were computed again, the later lines would show /elsewhere or group.org.other.
void probeLocations(const std::filesystem::path& report) {
  std::vector<std::string> seen(16);
  std::vector<std::thread> threads;
  // The release store pairs with each thread's acquire load, so all threads are created before any
  // of them asks.
  std::atomic<bool> go = false;
  for (auto& slot : seen) {
    threads.emplace_back([&slot, &go] {
      while (!go.load(std::memory_order_acquire)) {
      }
      slot = pathOf(TESKWidgetExtension::widgetDataFileURL());
    });
  }
  go.store(true, std::memory_order_release);
  for (auto& thread : threads) {
    thread.join();
  }
  ::setenv("XDG_DATA_HOME", "/elsewhere", 1);
  const auto bundle = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::ofstream(bundle / "Info.plist") << infoPlist("group.org.other");
  std::ofstream out(report);
  // The set collapses equal answers, so a single "raced:" line means all sixteen threads saw the
  // same path.
  for (const auto& path : std::set<std::string>(seen.begin(), seen.end())) {
    out << "raced: " << path << '\n';
  }
  out << TESKWidgetExtension::appGroupIdentifier() << '\n'
      << pathOf(TESKWidgetExtension::appGroupContainerURL()) << '\n'
      << pathOf(TESKWidgetExtension::widgetDataDirectoryURL()) << '\n'
      << pathOf(TESKWidgetExtension::widgetDataFileURL()) << '\n';
}

TEST(WidgetDataTest, TheLocationsAreMadeOnceEvenUnderConcurrentFirstUse) {
  const char* const name = "WidgetDataTest.TheLocationsAreMadeOnceEvenUnderConcurrentFirstUse";
  // In the child the variable is set, so the test runs the probe and returns.
  if (const char* report = std::getenv(probeVariable)) {
    probeLocations(report);
    return;
  }
  const TestHelpers::TemporaryDirectory folder;
  const auto program = folder.path() / "bundle" / "probe";
  std::filesystem::create_directories(program.parent_path());
  // The running program is copied so that the child's own folder, which holds the test's
  // Info.plist, is the one it takes as its bundle.
  std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), program);
  folder.write("bundle/Info.plist", infoPlist("group.org.tesk"));
  const auto home = (folder.path() / "data").string();
  const auto report = folder.path() / "report";
  // Both variables are set for the child only, and the gtest filter runs just this test.
  const std::string command = std::string(probeVariable) + "='" + report.string() + "' XDG_DATA_HOME='" + home +
                              "' '" + program.string() + "' --gtest_filter=" + name + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::ifstream in(report);
  const std::string seen(std::istreambuf_iterator<char>(in), {});
  const auto container = home + "/group-containers/group.org.tesk";
  EXPECT_EQ(seen, "raced: " + container + "/WidgetData/widgetData.json\n" + "group.org.tesk\n" + container + "\n" +
                      container + "/WidgetData\n" + container + "/WidgetData/widgetData.json\n");

  // This program has no Info.plist beside it: no identifier, so no container and no file.
  EXPECT_EQ(TESKWidgetExtension::appGroupIdentifier(), "");
  EXPECT_FALSE(TESKWidgetExtension::appGroupContainerURL().has_value());
  EXPECT_FALSE(TESKWidgetExtension::widgetDataFileURL().has_value());
  testing::internal::CaptureStdout();
  EXPECT_FALSE(loadWidgetData().has_value());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "no local data\n");
}

}  // namespace
