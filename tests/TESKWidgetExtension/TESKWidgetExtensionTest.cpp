// Runs the extension's executable, as built beside its Info.plist, on schedules in a group container.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "Helpers/TemporaryDirectory.hpp"
#include "Schedules.hpp"

namespace {

// Holds the executable's exit status, with -1 when it did not exit normally or could not be
// started, together with all of its standard output and standard error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::filesystem::path executable() {
  // Resolves the test binary's own path through /proc and goes two directories up, to where the
  // build puts CountdownWidget/TESKWidgetExtension.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "CountdownWidget" / "TESKWidgetExtension";
}

// The group identifier the build wrote into the Info.plist beside the executable.
std::string groupIdentifier() {
  std::ifstream plist(executable().parent_path() / "Info.plist");
  std::string line;
  // Skips lines up to the TeskAppGroup key and then reads the next line. The value lies between
  // <string> and </string>, and 8 is the length of <string>, so the key and its value must sit on
  // consecutive lines.
  while (std::getline(plist, line) && line.find("<key>TeskAppGroup</key>") == std::string::npos) {
  }
  std::getline(plist, line);
  const auto start = line.find("<string>") + 8;
  return line.substr(start, line.find("</string>") - start);
}

// Each test gets a fresh temporary directory, which is passed as XDG_DATA_HOME, so the executable
// sees only schedules that the same test installed.
class TESKWidgetExtensionTest : public testing::Test {
 protected:
  std::filesystem::path install(const std::string& schedule) const {
    // Writes the schedule where the executable looks for it under the data home, and returns that
    // file's path.
    return dataHome.write("group-containers/" + groupIdentifier() + "/WidgetData/widgetData.json", schedule);
  }

  // Runs the executable with these arguments (and shell redirections), with the environment settings
  // given before them, its standard error into a file.
  [[nodiscard]] Outcome run(const std::string& arguments, const std::string& environment = "") const {
    const auto errFile = dataHome.path() / "stderr";
    // The environment settings come first so that the shell applies them to the executable alone.
    // The arguments are pasted in unquoted, so they can carry redirections such as >/dev/full.
    const std::string command = environment + " XDG_DATA_HOME='" + dataHome.path().string() + "' '" +
                                executable().string() + "' " + arguments + " 2>'" + errFile.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
      out += buffer.data();
    }
    // pclose waits for the shell to end, so standard error is complete in its file before it is
    // read below.
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    // WEXITSTATUS is read only after WIFEXITED, so a run ended by a signal reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err.str()};
  }

  TestHelpers::TemporaryDirectory dataHome;
};

TEST_F(TESKWidgetExtensionTest, CountsDownToTheInstalledSchedule) {
  // The current time minus the fixed offset, plus 7200 seconds, places the flyby two hours ahead.
  // The launch at date 1.0 is long past, so the first entry must be the flyby.
  const double inTwoHours = static_cast<double>(std::time(nullptr)) - 978307200.0 + 7200;
  install(Schedules::json({{1.0, "Launch", "missionMilestone"}, {inTwoHours, "Europa Flyby"}}));
  const Outcome timeline = run("--timeline --json");
  EXPECT_EQ(timeline.status, 0);
  const auto document = nlohmann::json::parse(timeline.out);
  ASSERT_EQ(document["entries"].size(), 61U);
  EXPECT_EQ(document["entries"][0]["name"], "Europa Flyby");
  EXPECT_EQ(document["entries"][0]["type"], "flyby");
  EXPECT_EQ(document["entries"][0]["date"], inTwoHours);
  // The last of the 61 entries must count within 30 seconds of 7140 seconds to the flyby.
  EXPECT_NEAR(document["entries"][60]["timeToActivity"].get<double>(), 7140, 30);
  EXPECT_EQ(document["policy"], nlohmann::json::parse(R"({"atEnd":true})"));

  // With no arguments the widget is drawn as text. Because a few seconds pass after the install,
  // the stopwatch row reads 1h 59m.
  const Outcome drawn = run("");
  EXPECT_EQ(drawn.status, 0);
  EXPECT_NE(drawn.out.find("Europa Flyby"), std::string::npos) << drawn.out;
  EXPECT_NE(drawn.out.find("\u23F1 1h 59m"), std::string::npos) << drawn.out;
}

TEST_F(TESKWidgetExtensionTest, PrintsTheWidgetsOwnLinesWithoutASchedule) {
  const Outcome missing = run("--timeline");
  EXPECT_EQ(missing.status, 0);
  // rfind at position 0 checks that the output starts with this line.
  EXPECT_EQ(missing.out.rfind("no local data\n", 0), 0U) << missing.out;
  EXPECT_NE(missing.out.find("name: No Activity, type: other, timeToActivity: 0\npolicy: after "), std::string::npos) << missing.out;

  // A truncated JSON object must fail to decode rather than count as missing data.
  install("{\"created\":");
  const Outcome broken = run("--timeline");
  EXPECT_EQ(broken.out.rfind("caught error: Failed to decode: The data couldn\u2019t be read because it isn\u2019t in the correct format.\n", 0), 0U)
      << broken.out;
}

// The second activity's name is a number: the person running the widget learns which key is wrong.
TEST_F(TESKWidgetExtensionTest, WritesTheDecodersDescriptionOnStandardError) {
  std::string schedule = Schedules::json({{1.0, "Launch"}, {2.0, "Flyby"}});
  // 7 is the length of "Flyby" with its quotes, so the name becomes the bare number 7.
  schedule.replace(schedule.find("\"Flyby\""), 7, "7");
  install(schedule);
  const std::string diagnostic =
      "TESKWidgetExtension: typeMismatch(Swift.String, Swift.DecodingError.Context(codingPath: [CodingKeys(stringValue: "
      "\"activities\", intValue: nil), _CodingKey(stringValue: \"Index 1\", intValue: 1), CodingKeys(stringValue: \"name\", "
      "intValue: nil)], debugDescription: \"Expected to decode String but found number instead.\", underlyingError: nil))\n";
  const Outcome drawn = run("");
  EXPECT_EQ(drawn.out.rfind("caught error: Failed to decode: The data couldn\u2019t be read because it isn\u2019t in the correct format.\n", 0), 0U)
      << drawn.out;
  // Standard error must hold exactly the decoder's description, which names the activities key,
  // index 1 and the name key.
  EXPECT_EQ(drawn.err, diagnostic);
}

// With --json, standard output is the JSON object alone whatever the widget says; its lines go to
// standard error.
TEST_F(TESKWidgetExtensionTest, JSONTimelineKeepsStandardOutputJSONAlone) {
  // Both a missing schedule and an unparsable one must still yield a JSON timeline whose first
  // entry is No Activity, while the widget's own line goes to standard error.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "no local data\n"},
      {"[", "caught error: Failed to decode: The data couldn\u2019t be read because it isn\u2019t in the correct format.\n"},
  };
  for (const auto& [schedule, line] : cases) {
    SCOPED_TRACE(line);
    // The cases run in order against the same data home, so the missing-schedule case has to come
    // before any schedule is installed.
    if (schedule) install(*schedule);
    const Outcome outcome = run("--timeline --json");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(nlohmann::json::parse(outcome.out)["entries"][0]["name"], "No Activity") << outcome.out;
    EXPECT_EQ(outcome.err.substr(0, line.size()), line);
  }
}

TEST_F(TESKWidgetExtensionTest, MisuseOrAFailedWriteGivesAFailingStatus) {
  // Unknown options and conflicting modes exit with 2, and a failed write to /dev/full exits with
  // 1. In every case standard output must stay empty and standard error must explain why.
  const std::pair<std::string, int> cases[] = {{"--frobnicate", 2}, {"--svg --timeline", 2}, {"--timeline >/dev/full", 1}, {"--timeline --json >/dev/full", 1}};
  for (const auto& [arguments, status] : cases) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err, "");
  }
  // Checks that no run left a file named --timeline in the working directory.
  EXPECT_FALSE(std::filesystem::exists("--timeline"));
  const auto schedule = dataHome.path() / "group-containers" / groupIdentifier() / "WidgetData" / "widgetData.json";
  // With no schedule, the JSON run that cannot write reports, in this order, the widget's line,
  // the missing file's path, and the write failure.
  EXPECT_EQ(run("--timeline --json >/dev/full").err,
            "no local data\nTESKWidgetExtension: no local data at " + schedule.string() +
                ": there is no such file\nTESKWidgetExtension: cannot write the output\n");
}

// Reads what the terminal shows until `done` says so, the reader sees the end, or ten seconds pass.
std::string readTerminal(int terminal, const std::function<bool(const std::string&)>& done) {
  std::string shown;
  std::array<char, 4096> buffer{};
  pollfd ready{terminal, POLLIN, 0};
  // poll waits at most 10000 ms before each read, so the ten seconds apply to each wait and not to
  // the whole read.
  while (!done(shown) && ::poll(&ready, 1, 10000) > 0) {
    const ssize_t count = ::read(terminal, buffer.data(), buffer.size());
    // A read of zero bytes or an error ends the loop even if done never becomes true.
    if (count <= 0) break;  // the other side is closed
    shown.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return shown;
}

// Ctrl-C on the terminal that a watch draws on gives the user's screen and cursor back and ends the
// watch with the status of an interrupted command.
TEST_F(TESKWidgetExtensionTest, CtrlCEndsAWatchWithTheTerminalRestored) {
  // Opens a pseudo-terminal. The test keeps the master side, and grantpt and unlockpt must succeed
  // before the child can open the slave side found by ptsname.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string side = ::ptsname(terminal);
  const std::string home = dataHome.path().string();
  const std::string program = executable().string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // a session of its own, with the terminal as its controlling terminal
    ::setsid();
    // Opening the terminal after setsid, without O_NOCTTY, makes it the controlling terminal. The
    // child's three standard streams all point at it.
    const int tty = ::open(side.c_str(), O_RDWR);
    ::dup2(tty, STDIN_FILENO);
    ::dup2(tty, STDOUT_FILENO);
    ::dup2(tty, STDERR_FILENO);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), "--watch", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string first = readTerminal(terminal, [](const std::string& shown) { return shown.find("No Activity") != std::string::npos; });
  // The watch must begin by switching to the alternate screen buffer.
  EXPECT_EQ(first.rfind("\x1b[?1049h", 0), 0U) << first;
  ASSERT_EQ(::write(terminal, "\x03", 1), 1);  // the terminal turns it into SIGINT for the watch
  // Reads until the watch leaves the alternate screen, which it must do after the interrupt.
  const std::string last = readTerminal(terminal, [](const std::string& shown) { return shown.find("\x1b[?1049l") != std::string::npos; });
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(terminal);
  EXPECT_TRUE(WIFEXITED(status));
  // 130 is 128 plus the number of SIGINT, the status a shell reports for an interrupted command.
  EXPECT_EQ(WEXITSTATUS(status), 130);
  // The cursor must be shown again just before the alternate screen is left.
  EXPECT_NE(last.find("\x1b[?25h\x1b[?1049l"), std::string::npos) << last;
}

TEST_F(TESKWidgetExtensionTest, AScheduleTooLargeToReadIsNoLocalData) {
  // install("") writes an empty file, and resize_file extends it to 40 GiB without writing any
  // data. The executable must treat a file that large as no local data.
  std::filesystem::resize_file(install(""), std::uintmax_t{40} << 30);  // sparse
  const Outcome timeline = run("--timeline");
  EXPECT_EQ(timeline.status, 0);
  EXPECT_EQ(timeline.out.rfind("no local data\n", 0), 0U) << timeline.out;
  EXPECT_NE(timeline.out.find("name: No Activity, type: other, timeToActivity: 0\npolicy: after "), std::string::npos) << timeline.out;
}

TEST_F(TESKWidgetExtensionTest, DrawsInAnUnusableLocale) {
  // Neither locale name can be loaded, yet every mode must still draw and exit with 0.
  for (const char* locale : {"Luxembourgish_Luxembourg.1252", "abcdefghijkl_DE.UTF-8"}) {
    for (const char* mode : {"", "--placeholder", "--snapshot"}) {
      SCOPED_TRACE(std::string(locale) + " " + mode);
      const Outcome drawn = run(mode, std::string("LC_ALL=") + locale);
      EXPECT_EQ(drawn.status, 0);
      // No schedule is installed, so the plain run, picked by an empty mode, shows No Activity,
      // while the placeholder and snapshot modes show Launch.
      EXPECT_NE(drawn.out.find(*mode == '\0' ? "No Activity" : "Launch"), std::string::npos) << drawn.out;
    }
  }
}

}  // namespace
