/*
 * Runs WidgetHost on fake widgets with captured streams and checks each command's exit status and
 * output. The commands cover drawing an entry, listing the timeline as lines or JSON, and writing
 * SVG. Further tests cover refusing bad options, failing on a silent provider and watching until
 * the sleep callback says stop. Others cover routing what the widget itself prints, failing on an
 * unwritable stream, and redrawing a watch in place on a virtual terminal. The run helper's
 * default sleep returns false, which ends a watch at its first sleep.
 */
#include "Platform/WidgetKit/WidgetHost.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "FakeWidget.hpp"
#include "Helpers/TemporaryDirectory.hpp"
#include "Platform/WidgetKit/WidgetDiagnostics.hpp"
#include "VirtualTerminal.hpp"

namespace {

using Foundation::Date;

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result run(const WidgetKit::WidgetConfiguration& widget, std::vector<std::string> arguments,
           std::function<bool(Date)> sleepUntil = [](Date) { return false; }, bool ansi = false) {
  std::ostringstream out;
  std::ostringstream err;
  // The options are, in order, the output stream, the error stream, whether to write terminal
  // control sequences, and the sleep callback.
  const int status = WidgetKit::WidgetHost(widget).run(arguments, {out, err, ansi, std::move(sleepUntil)});
  return {status, out.str(), err.str()};
}

WidgetKit::WidgetConfiguration countdownWidget() {
  FakeWidget::Provider provider;
  provider.timeline = FakeWidget::countdown;
  return FakeWidget::configuration(provider);
}

// A countdown whose provider says something on each request, as a widget that fell back does: a line on
// standard output and a diagnostic.
WidgetKit::WidgetConfiguration talkativeWidget() {
  FakeWidget::Provider provider;
  provider.timeline = [] {
    // Printed to std::cout rather than to the host's stream; the tests expect the host to catch it
    // and pass it on.
    std::cout << "no local data" << std::endl;
    WidgetKit::reportDiagnostic(std::runtime_error("keyNotFound at activities[1]"));
    return FakeWidget::countdown();
  };
  return FakeWidget::configuration(provider);
}

// A reported diagnostic as it reaches the error stream: the program's name, a colon, then the
// error's message.
constexpr std::string_view diagnosticLine = "TESKWidgetExtension: keyNotFound at activities[1]\n";

// The entry's text as the host centres it in its drawing width.
std::string drawn(const std::string& text) {
  // Puts the odd space on the left; if textWidth were 20, "two" would get (20 - 3 + 1) / 2 = 9
  // spaces. The text must be no wider than textWidth, or the unsigned subtraction wraps.
  const std::size_t indent = (WidgetKit::WidgetHost::textWidth - text.size() + 1) / 2;
  return std::string(indent, ' ') + text + "\n";
}

TEST(WidgetHostTest, DrawsTheRequestedEntry) {
  const auto widget = countdownWidget();
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "three"}, {{"--placeholder"}, "placeholder"}, {{"--snapshot"}, "snapshot"}};
  for (const auto& [arguments, text] : cases) {
    SCOPED_TRACE(text);
    const Result result = run(widget, arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, drawn(text));
    EXPECT_EQ(result.err, "");
  }
}

TEST(WidgetHostTest, ListsTheTimelineAsLinesOrJSON) {
  const auto widget = countdownWidget();
  const Result lines = run(widget, {"--timeline"});
  EXPECT_EQ(lines.status, 0);
  // Each line lists the entry's mirror fields as name: value, and the reload policy comes last.
  EXPECT_EQ(lines.out,
            "date: 2001-01-01 00:01:40 +0000, label: three, seconds: 3.5\n"
            "date: 2001-01-01 00:01:40 +0000, label: two, seconds: 2.5\n"
            "date: 2001-01-01 00:01:40 +0000, label: one, seconds: 1.5\n"
            "policy: atEnd\n");

  const Result json = run(widget, {"--timeline", "--json"});
  EXPECT_EQ(json.status, 0);
  const auto document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document["entries"].size(), 3U);
  // In JSON the date is the raw seconds value, 100, rather than the formatted date of the line
  // form.
  EXPECT_EQ(document["entries"][0], nlohmann::json::parse(R"({"date":100.0,"label":"three","seconds":3.5})"));
  EXPECT_EQ(document["policy"], nlohmann::json::parse(R"({"atEnd":true})"));

  FakeWidget::Provider later;
  later.timeline = [] {
    // \xff is not valid UTF-8, and both outputs are expected to carry U+FFFD in its place.
    return WidgetKit::Timeline<FakeWidget::Entry>{{{Date(0), "bad \xff name", 0}}, WidgetKit::TimelineReloadPolicy::after(Date(750614760.5))};
  };
  // The flags are accepted in either order.
  const auto after = nlohmann::json::parse(run(FakeWidget::configuration(later), {"--json", "--timeline"}).out);
  EXPECT_EQ(after["policy"], nlohmann::json::parse(R"({"after":750614760.5})"));
  EXPECT_EQ(after["entries"][0]["label"], "bad \uFFFD name");
  const std::string afterLines = run(FakeWidget::configuration(later), {"--timeline"}).out;
  // An after policy prints its date in the same format the entries use.
  EXPECT_EQ(afterLines.substr(afterLines.find("policy:")), "policy: after 2024-10-14 16:06:00 +0000\n");
  EXPECT_NE(afterLines.find("label: bad \uFFFD name,"), std::string::npos) << afterLines;
}

TEST(WidgetHostTest, WritesTheEntryAsSVG) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.path() / "entry.svg";
  // The drawing goes to the file, so standard output stays empty.
  const Result result = run(countdownWidget(), {"--snapshot", "--svg", file.string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  std::stringstream svg;
  svg << std::ifstream(file).rdbuf();
  EXPECT_NE(svg.str().find(">snapshot</text>"), std::string::npos) << svg.str();

  // The parent folder does not exist, so writing fails with status 1, not the usage status 2.
  const Result unwritable = run(countdownWidget(), {"--svg", (folder.path() / "missing" / "x.svg").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

TEST(WidgetHostTest, RefusesUnknownOrMismatchedOptions) {
  // Each misuse must exit 2 with usage on standard error. They are an unknown flag, --json without
  // --timeline, two modes together, --svg without a path or with a flag or dash-led word as one, a
  // repeated flag and a bare word.
  const std::vector<std::string> misuses[] = {
      {"--bogus"}, {"--json"}, {"--timeline", "--watch"}, {"--svg"}, {"--timeline", "--svg", "x.svg"},
      {"--snapshot", "--snapshot"}, {"timeline"}, {"--svg", "--timeline"}, {"--snapshot", "--svg", "-x.svg"},
  };
  for (const auto& arguments : misuses) {
    SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
    const Result result = run(countdownWidget(), arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("usage: TESKWidgetExtension", 0), 0U);
  }
  // Asking for help is not a misuse and exits 0.
  EXPECT_EQ(run(countdownWidget(), {"--help"}).status, 0);
}

TEST(WidgetHostTest, FailsWhenTheProviderGivesNothing) {
  FakeWidget::Provider silent;
  silent.completes = false;
  // Each mode exits 1 when its entry or timeline never arrives.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--snapshot"}, {"--timeline"}}) {
    const Result result = run(FakeWidget::configuration(silent), arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the widget gave no"), std::string::npos);
  }
}

TEST(WidgetHostTest, WatchShowsEntriesUntilTheSleepSaysStop) {
  Date now(10);
  const Foundation::ScopedClock clock([&now] { return now; });
  int sleeps = 0;
  // The callback moves the clock to the time asked for, as a real sleep would, and returns false
  // on its fourth call, so four frames are drawn.
  const Result result = run(countdownWidget(), {"--watch"}, [&](Date next) {
    now = next;
    return ++sleeps < 4;
  });
  EXPECT_EQ(result.status, 0);
  // Without terminal sequences each frame is appended after an empty line; after "one" the atEnd
  // reload starts again at "three".
  EXPECT_EQ(result.out, drawn("three") + "\n" + drawn("two") + "\n" + drawn("one") + "\n" + drawn("three"));
}

// The widget's own lines keep their place before the host's output, except that standard output stays
// JSON alone with --json; its diagnostics go to standard error.
TEST(WidgetHostTest, PassesOnWhatTheWidgetSaysWithoutSpoilingJSON) {
  const Result json = run(talkativeWidget(), {"--timeline", "--json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out)["entries"].size(), 3U) << json.out;
  // With --json the widget's printed line is moved to standard error ahead of the diagnostic, so
  // standard output parses as JSON.
  EXPECT_EQ(json.err, "no local data\n" + std::string(diagnosticLine));

  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, drawn("three")},
      {{"--timeline"}, "date: 2001-01-01 00:01:40 +0000, label: three, seconds: 3.5\n"},
  };
  for (const auto& [arguments, output] : cases) {
    SCOPED_TRACE(output);
    const Result result = run(talkativeWidget(), arguments);
    // 14 is the length of "no local data\n", which must come before the host's own output.
    EXPECT_EQ(result.out.substr(0, 14 + output.size()), "no local data\n" + output);
    EXPECT_EQ(result.err, diagnosticLine);
  }
}

// A write that fails (a full disk, a closed pipe) is an error of the run, and stops a watch.
TEST(WidgetHostTest, AFailedWriteEndsWithAMessageAndAFailingStatus) {
  struct Full : std::streambuf {
    // Returning eof makes every write fail, so the stream goes bad on its first output.
    int_type overflow(int_type) override { return traits_type::eof(); }
  };
  const std::vector<std::string> commands[] = {{}, {"--timeline"}, {"--timeline", "--json"}, {"--watch"}};
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments.empty() ? "" : arguments.front());
    Full full;
    std::ostream out(&full);
    std::ostringstream err;
    int sleeps = 0;
    const int status = WidgetKit::WidgetHost(countdownWidget()).run(arguments, {out, err, false, [&](Date) { return ++sleeps < 5; }});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "TESKWidgetExtension: cannot write the output\n");
    // No sleep happens: the failed first write ends even a watch before it waits.
    EXPECT_EQ(sleeps, 0);
  }
}

// On a terminal the watch redraws each frame over the last, however narrow the terminal and however it
// wraps the frame's rows, with the widget's own lines under it; at the end the user's screen is back
// as it was, and the diagnostics are written where they stay.
TEST(WidgetHostTest, WatchOnATerminalRedrawsInPlaceAtAnyWidth) {
  // Under each frame the terminal shows the widget's printed line and the diagnostic, since on a
  // terminal both appear there during a watch.
  const std::string status = "no local data\n" + std::string(diagnosticLine);
  const std::string labels[] = {"three", "two", "one", "three"};
  // Widths from narrow to wide, so a frame's rows may wrap differently each time.
  for (const std::size_t width : {16, 30, 44, 80}) {
    SCOPED_TRACE(width);
    Date now(10);
    const Foundation::ScopedClock clock([&now] { return now; });
    TestHelpers::VirtualTerminal terminal(width, 12);
    // A line already on the main screen, which must be shown again once the watch leaves the
    // alternate screen.
    terminal.write("$ watch\n");
    std::ostringstream out;
    std::ostringstream err;
    std::size_t written = 0;
    std::size_t frames = 0;
    const auto sleepUntil = [&](Date next) {
      // Feeds the terminal only what was written since the last sleep, then compares it with a
      // fresh terminal that holds just this frame and the widget's lines, which shows the old
      // frame was fully overwritten.
      terminal.write(out.str().substr(written));
      written = out.str().size();
      TestHelpers::VirtualTerminal alone(width, 12);
      alone.write(drawn(labels[frames]) + status);
      EXPECT_EQ(terminal.rows(), alone.rows()) << "frame " << frames;
      EXPECT_TRUE(terminal.onAlternateScreen());
      now = next;
      return ++frames < std::size(labels);
    };
    EXPECT_EQ(WidgetKit::WidgetHost(talkativeWidget()).run(std::vector<std::string>{"--watch"}, {out, err, true, sleepUntil}), 0);
    terminal.write(out.str().substr(written));
    EXPECT_EQ(frames, std::size(labels));
    EXPECT_FALSE(terminal.onAlternateScreen());
    EXPECT_TRUE(terminal.cursorVisible());
    // Only the earlier line remains, so the watch left the main screen as it found it.
    EXPECT_EQ(terminal.rows(), std::vector<std::string>{"$ watch"});
    // After the watch only the diagnostic stays on standard error, where it outlives the alternate
    // screen.
    EXPECT_EQ(err.str(), diagnosticLine);
  }
}

}  // namespace
