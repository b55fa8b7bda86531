#include "Platform/WidgetKit/WidgetHost.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "FakeWidget.hpp"
#include "Helpers/TemporaryDirectory.hpp"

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
  const int status = WidgetKit::WidgetHost(widget).run(arguments, {out, err, ansi, std::move(sleepUntil)});
  return {status, out.str(), err.str()};
}

WidgetKit::WidgetConfiguration countdownWidget() {
  FakeWidget::Provider provider;
  provider.timeline = FakeWidget::countdown;
  return FakeWidget::configuration(provider);
}

// The entry's text as the host centres it in its drawing width.
std::string drawn(const std::string& text) {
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
  EXPECT_EQ(lines.out,
            "date: 2001-01-01 00:01:40 +0000, label: three, seconds: 3.5\n"
            "date: 2001-01-01 00:01:40 +0000, label: two, seconds: 2.5\n"
            "date: 2001-01-01 00:01:40 +0000, label: one, seconds: 1.5\n"
            "policy: atEnd\n");

  const Result json = run(widget, {"--timeline", "--json"});
  EXPECT_EQ(json.status, 0);
  const auto document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document["entries"].size(), 3U);
  EXPECT_EQ(document["entries"][0], nlohmann::json::parse(R"({"date":100.0,"label":"three","seconds":3.5})"));
  EXPECT_EQ(document["policy"], nlohmann::json::parse(R"({"atEnd":true})"));

  FakeWidget::Provider later;
  later.timeline = [] {
    return WidgetKit::Timeline<FakeWidget::Entry>{{{Date(0), "bad \xff name", 0}}, WidgetKit::TimelineReloadPolicy::after(Date(750614760.5))};
  };
  const auto after = nlohmann::json::parse(run(FakeWidget::configuration(later), {"--json", "--timeline"}).out);
  EXPECT_EQ(after["policy"], nlohmann::json::parse(R"({"after":750614760.5})"));
  EXPECT_EQ(after["entries"][0]["label"], "bad \uFFFD name");
  const std::string afterLines = run(FakeWidget::configuration(later), {"--timeline"}).out;
  EXPECT_EQ(afterLines.substr(afterLines.find("policy:")), "policy: after 2024-10-14 16:06:00 +0000\n");
  EXPECT_NE(afterLines.find("label: bad \uFFFD name,"), std::string::npos) << afterLines;
}

TEST(WidgetHostTest, WritesTheEntryAsSVG) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.path() / "entry.svg";
  const Result result = run(countdownWidget(), {"--snapshot", "--svg", file.string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  std::stringstream svg;
  svg << std::ifstream(file).rdbuf();
  EXPECT_NE(svg.str().find(">snapshot</text>"), std::string::npos) << svg.str();

  const Result unwritable = run(countdownWidget(), {"--svg", (folder.path() / "missing" / "x.svg").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

TEST(WidgetHostTest, RefusesUnknownOrMismatchedOptions) {
  const std::vector<std::string> misuses[] = {
      {"--bogus"}, {"--json"}, {"--timeline", "--watch"}, {"--svg"}, {"--timeline", "--svg", "x.svg"},
      {"--snapshot", "--snapshot"}, {"timeline"},
  };
  for (const auto& arguments : misuses) {
    SCOPED_TRACE(arguments.front());
    const Result result = run(countdownWidget(), arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("usage: TESKWidgetExtension", 0), 0U);
  }
  EXPECT_EQ(run(countdownWidget(), {"--help"}).status, 0);
}

TEST(WidgetHostTest, FailsWhenTheProviderGivesNothing) {
  FakeWidget::Provider silent;
  silent.completes = false;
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
  const Result result = run(countdownWidget(), {"--watch"}, [&](Date next) {
    now = next;
    return ++sleeps < 4;
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, drawn("three") + "\n" + drawn("two") + "\n" + drawn("one") + "\n" + drawn("three"));
}

TEST(WidgetHostTest, WatchRedrawsInPlaceOnATerminal) {
  Date now(10);
  const Foundation::ScopedClock clock([&now] { return now; });
  int sleeps = 0;
  const Result result = run(countdownWidget(), {"--watch"}, [&](Date next) {
    now = next;
    return ++sleeps < 2;
  }, true);
  // Each later frame moves back up over the one line of the frame before and clears it.
  EXPECT_EQ(result.out, drawn("three") + "\x1b[1F\x1b[J" + drawn("two"));
}

}  // namespace
