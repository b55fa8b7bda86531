// Runs the extension's executable, as built beside its Info.plist, on schedules in a group container.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "Helpers/TemporaryDirectory.hpp"
#include "Schedules.hpp"

namespace {

struct Outcome {
  int status;
  std::string out;
};

std::filesystem::path executable() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "CountdownWidget" / "TESKWidgetExtension";
}

// The group identifier the build wrote into the Info.plist beside the executable.
std::string groupIdentifier() {
  std::ifstream plist(executable().parent_path() / "Info.plist");
  std::string line;
  while (std::getline(plist, line) && line.find("<key>TeskAppGroup</key>") == std::string::npos) {
  }
  std::getline(plist, line);
  const auto start = line.find("<string>") + 8;
  return line.substr(start, line.find("</string>") - start);
}

class TESKWidgetExtensionTest : public testing::Test {
 protected:
  std::filesystem::path install(const std::string& schedule) const {
    return dataHome.write("group-containers/" + groupIdentifier() + "/WidgetData/widgetData.json", schedule);
  }

  // Runs the extension with the arguments, and with the environment settings given before them.
  [[nodiscard]] Outcome run(const std::string& arguments, const std::string& environment = "") const {
    const std::string command = environment + " XDG_DATA_HOME='" + dataHome.path().string() + "' '" + executable().string() + "' " +
                                arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
      out += buffer.data();
    }
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }

  TestHelpers::TemporaryDirectory dataHome;
};

TEST_F(TESKWidgetExtensionTest, CountsDownToTheInstalledSchedule) {
  const double inTwoHours = static_cast<double>(std::time(nullptr)) - 978307200.0 + 7200;
  install(Schedules::json({{1.0, "Launch", "missionMilestone"}, {inTwoHours, "Europa Flyby"}}));
  const Outcome timeline = run("--timeline --json");
  EXPECT_EQ(timeline.status, 0);
  const auto document = nlohmann::json::parse(timeline.out);
  ASSERT_EQ(document["entries"].size(), 61U);
  EXPECT_EQ(document["entries"][0]["name"], "Europa Flyby");
  EXPECT_EQ(document["entries"][0]["type"], "flyby");
  EXPECT_EQ(document["entries"][0]["date"], inTwoHours);
  EXPECT_NEAR(document["entries"][60]["timeToActivity"].get<double>(), 7140, 30);
  EXPECT_EQ(document["policy"], nlohmann::json::parse(R"({"atEnd":true})"));

  const Outcome drawn = run("");
  EXPECT_EQ(drawn.status, 0);
  EXPECT_NE(drawn.out.find("Europa Flyby"), std::string::npos) << drawn.out;
  EXPECT_NE(drawn.out.find("\u23F1 1h 59m"), std::string::npos) << drawn.out;
}

TEST_F(TESKWidgetExtensionTest, PrintsTheWidgetsOwnLinesWithoutASchedule) {
  const Outcome missing = run("--timeline");
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out.rfind("no local data\n", 0), 0U) << missing.out;
  EXPECT_NE(missing.out.find("name: No Activity, type: other, timeToActivity: 0\npolicy: after "), std::string::npos) << missing.out;

  install("{\"created\":");
  const Outcome broken = run("--timeline");
  EXPECT_EQ(broken.out.rfind("caught error: Failed to decode: The data couldn\u2019t be read because it isn\u2019t in the correct format.\n", 0), 0U)
      << broken.out;
}

TEST_F(TESKWidgetExtensionTest, AScheduleTooLargeToReadIsNoLocalData) {
  std::filesystem::resize_file(install(""), std::uintmax_t{40} << 30);  // sparse
  const Outcome timeline = run("--timeline");
  EXPECT_EQ(timeline.status, 0);
  EXPECT_EQ(timeline.out.rfind("no local data\n", 0), 0U) << timeline.out;
  EXPECT_NE(timeline.out.find("name: No Activity, type: other, timeToActivity: 0\npolicy: after "), std::string::npos) << timeline.out;
}

TEST_F(TESKWidgetExtensionTest, DrawsInAnUnusableLocale) {
  for (const char* locale : {"Luxembourgish_Luxembourg.1252", "abcdefghijkl_DE.UTF-8"}) {
    for (const char* mode : {"", "--placeholder", "--snapshot"}) {
      SCOPED_TRACE(std::string(locale) + " " + mode);
      const Outcome drawn = run(mode, std::string("LC_ALL=") + locale);
      EXPECT_EQ(drawn.status, 0);
      EXPECT_NE(drawn.out.find(*mode == '\0' ? "No Activity" : "Launch"), std::string::npos) << drawn.out;
    }
  }
}

TEST_F(TESKWidgetExtensionTest, MisuseGivesUsageAndAFailingStatus) {
  const Outcome misuse = run("--frobnicate");
  EXPECT_EQ(misuse.status, 2);
  EXPECT_EQ(misuse.out, "");
}

}  // namespace
