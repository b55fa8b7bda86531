#include "Platform/WidgetKit/WidgetHost.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>
#include <vector>

#include "Platform/Foundation/Formatting/DateFormatter.hpp"
#include "Platform/SwiftUI/PrintableText.hpp"
#include "Platform/SwiftUI/SVGRenderer.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"
#include "Platform/WidgetKit/TimelineWatch.hpp"
#include "Platform/WidgetKit/WidgetDiagnostics.hpp"

namespace WidgetKit {
namespace {

constexpr std::string_view usage =
    "usage: TESKWidgetExtension [--placeholder | --snapshot] [--svg FILE]\n"
    "       TESKWidgetExtension --timeline [--json]\n"
    "       TESKWidgetExtension --watch\n";

enum class Mode { first, placeholder, snapshot, timeline, watch };

struct Command {
  Mode mode = Mode::first;
  bool json = false;
  std::optional<std::string> svg;
};

struct ModeOption {
  std::string_view option;
  Mode mode;
};

constexpr auto modeOptions = std::to_array<ModeOption>({{"--placeholder", Mode::placeholder},
                                                         {"--snapshot", Mode::snapshot},
                                                         {"--timeline", Mode::timeline},
                                                         {"--watch", Mode::watch}});

std::optional<Mode> modeOf(std::string_view option) {
  for (const auto& entry : modeOptions) {
    if (entry.option == option) {
      return entry.mode;
    }
  }
  return std::nullopt;
}

// A value that looks like an option is a forgotten value, not a file name ("./-x.svg" names that file).
bool isFileName(std::string_view argument) { return !argument.empty() && !argument.starts_with('-'); }

// A command line the host does not take: the option it did not take, and why.
struct Misuse {
  std::string text;
};

std::variant<Command, Misuse> parse(std::span<const std::string> arguments) {
  Command command;
  std::optional<std::string> modeOption;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (const auto mode = modeOf(argument)) {
      if (modeOption) {
        return Misuse{argument + (argument == *modeOption ? ": given twice" : ": cannot go with " + *modeOption)};
      }
      command.mode = *mode;
      modeOption = argument;
    } else if (argument == "--json") {
      if (command.json) {
        return Misuse{"--json: given twice"};
      }
      command.json = true;
    } else if (argument == "--svg") {
      if (command.svg) {
        return Misuse{"--svg: given twice"};
      }
      if (index + 1 == arguments.size() || !isFileName(arguments[index + 1])) {
        return Misuse{"--svg: needs a file name (./-x.svg for one that begins with -)"};
      }
      command.svg = arguments[++index];
    } else {
      return Misuse{argument + ": unknown option"};
    }
  }
  const bool drawsOneEntry = command.mode == Mode::first || command.mode == Mode::placeholder || command.mode == Mode::snapshot;
  if (command.json && command.mode != Mode::timeline) {
    return Misuse{"--json: goes with --timeline only"};
  }
  if (command.svg && !drawsOneEntry) {
    return Misuse{"--svg: cannot go with " + *modeOption};
  }
  return command;
}

std::string dateText(Foundation::Date date) {
  Foundation::DateFormatter formatter;
  formatter.setLocale(Foundation::Locale("en_US_POSIX"));
  formatter.setTimeZone(*Foundation::TimeZone::fromAbbreviation("UTC"));
  formatter.setDateFormat("yyyy-MM-dd HH:mm:ss Z");
  return formatter.string(date);
}

std::string numberText(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string fieldText(const EntryField& field) {
  if (const auto* date = std::get_if<Foundation::Date>(&field.value)) {
    return dateText(*date);
  }
  if (const auto* text = std::get_if<std::string>(&field.value)) {
    return SwiftUI::printableText(*text);
  }
  return numberText(std::get<double>(field.value));
}

std::string entryLine(const HostedEntry& entry) {
  std::string line;
  for (const auto& field : entry.mirror()) {
    line += (line.empty() ? "" : ", ") + field.label + ": " + fieldText(field);
  }
  return line;
}

std::string policyLine(const TimelineReloadPolicy& policy) {
  return policy.date() ? "policy: after " + dateText(*policy.date()) : std::string("policy: atEnd");
}

nlohmann::ordered_json entryJSON(const HostedEntry& entry) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& field : entry.mirror()) {
    if (const auto* date = std::get_if<Foundation::Date>(&field.value)) {
      object[field.label] = date->timeIntervalSinceReferenceDate();
    } else if (const auto* text = std::get_if<std::string>(&field.value)) {
      object[field.label] = *text;
    } else {
      object[field.label] = std::get<double>(field.value);
    }
  }
  return object;
}

// Names come from the schedule file: replace what is not UTF-8 rather than fail on it.
std::string compactJSON(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The timeline as one compact JSON object, written an entry at a time so that only one entry's texts
// are held at once, however long the names.
void writeTimelineJSON(std::ostream& out, const HostedTimeline& timeline) {
  out << R"({"entries":[)";
  const char* separator = "";
  for (const auto& entry : timeline.entries) {
    out << separator << compactJSON(entryJSON(entry));
    separator = ",";
  }
  nlohmann::ordered_json policy = nlohmann::ordered_json::object();
  if (const auto date = timeline.policy.date()) {
    policy["after"] = date->timeIntervalSinceReferenceDate();
  } else {
    policy["atEnd"] = true;
  }
  out << R"(],"policy":)" << compactJSON(policy) << '}';
}

std::string drawnAsText(const HostedEntry& entry, bool ansi) {
  return SwiftUI::TextRenderer({WidgetHost::textWidth, ansi}).render(entry.view());
}

// What the widget said while it served one request: the lines it printed on standard output and the
// errors it reported.
struct Remarks {
  std::string lines;
  std::vector<std::string> diagnostics;
};

// Calls a request with the widget's standard output and its diagnostics taken down into `remarks`. The
// widget prints as a desktop extension does, to the process's standard output; the host decides where
// that goes, since its own output shares the stream.
template <class Request>
auto listening(const Request& request, Remarks& remarks) {
  std::ostringstream lines;
  struct Restore {
    std::streambuf* buffer;
    ~Restore() { std::cout.rdbuf(buffer); }
  } const restore{std::cout.rdbuf(lines.rdbuf())};
  const DiagnosticListener listener([&remarks](const std::exception& error) { remarks.diagnostics.emplace_back(error.what()); });
  auto result = request();
  remarks.lines = lines.str();
  return result;
}

// The widget as a session calls it: each request hands what the widget said to `heard` once it returns.
WidgetConfiguration listenedTo(const WidgetConfiguration& widget, const std::function<void(const Remarks&)>& heard) {
  const auto listened = [heard](auto request) {
    return [request, heard] {
      Remarks remarks;
      auto result = listening(request, remarks);
      heard(remarks);
      return result;
    };
  };
  return WidgetConfiguration(widget.kind(),
                             {listened([widget] { return widget.placeholder(); }),
                              listened([widget] { return widget.snapshot(); }),
                              listened([widget] { return widget.timeline(); })},
                             widget.displayName(), widget.description());
}

constexpr std::string_view programPrefix = "TESKWidgetExtension: ";

// On a terminal the watch draws on the alternate screen, from its top-left corner each time, so that no
// frame can drift or leave rows behind however the terminal wraps its lines; leaving it gives the user's
// screen and cursor back.
constexpr std::string_view enterWatchScreen = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view leaveWatchScreen = "\x1b[?25h\x1b[?1049l";
constexpr std::string_view redrawWatchScreen = "\x1b[H\x1b[J";

class Session {
 public:
  Session(const WidgetConfiguration& widget, const Command& command, const WidgetHost::Environment& environment)
      : command_(command),
        environment_(environment),
        widget_(listenedTo(widget, [this](const Remarks& remarks) { hear(remarks); })) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  int run() {
    switch (command_.mode) {
      case Mode::first: {
        const auto timeline = widget_.timeline();
        if (!timeline || timeline->entries.empty()) {
          return fail("the widget gave no timeline entry");
        }
        return draw(timeline->entries.front());
      }
      case Mode::placeholder: return draw(widget_.placeholder());
      case Mode::snapshot: {
        const auto entry = widget_.snapshot();
        return entry ? draw(*entry) : fail("the widget gave no snapshot");
      }
      case Mode::timeline: return listTimeline();
      case Mode::watch: return watch();
    }
    return 1;
  }

 private:
  int fail(std::string_view message) const {
    environment_.err << programPrefix << message << '\n';
    return 1;
  }

  // The widget's lines keep their place before the host's output, except where that output must be JSON
  // alone, or is redrawn (a watch on a terminal shows them under its frame). Its diagnostics are for the
  // person running it, on standard error.
  void hear(const Remarks& remarks) {
    if (command_.mode == Mode::watch && environment_.ansi) {
      status_ = remarks;
      return;
    }
    (command_.json ? environment_.err : environment_.out) << remarks.lines;
    writeDiagnostics(remarks);
  }

  void writeDiagnostics(const Remarks& remarks) const {
    for (const auto& diagnostic : remarks.diagnostics) {
      environment_.err << programPrefix << diagnostic << '\n';
    }
  }

  int draw(const HostedEntry& entry) const {
    if (!command_.svg) {
      environment_.out << drawnAsText(entry, environment_.ansi) << std::flush;
      return 0;
    }
    std::ofstream file(*command_.svg, std::ios::binary | std::ios::trunc);
    file << SwiftUI::SVGRenderer({}).render(entry.view());
    file.close();
    return file ? 0 : fail("cannot write " + *command_.svg);
  }

  int listTimeline() const {
    const auto timeline = widget_.timeline();
    if (!timeline) {
      return fail("the widget gave no timeline");
    }
    if (command_.json) {
      writeTimelineJSON(environment_.out, *timeline);
      environment_.out << '\n' << std::flush;
      return 0;
    }
    for (const auto& entry : timeline->entries) {
      environment_.out << entryLine(entry) << '\n';
    }
    environment_.out << policyLine(timeline->policy) << '\n' << std::flush;
    return 0;
  }

  std::string statusText() const {
    std::string text = status_.lines;
    if (!text.empty() && !text.ends_with('\n')) {
      text += '\n';
    }
    for (const auto& diagnostic : status_.diagnostics) {
      text.append(programPrefix).append(diagnostic) += '\n';
    }
    return text;
  }

  int watch() {
    std::ostream& out = environment_.out;
    const bool ansi = environment_.ansi;
    if (ansi) {
      out << enterWatchScreen;
    }
    bool first = true;
    TimelineWatch session(widget_, [&](const HostedEntry& entry) {
      const std::string frame = drawnAsText(entry, ansi);
      if (ansi) {
        out << redrawWatchScreen << frame << statusText();
      } else {
        out << (first ? "" : "\n") << frame;
      }
      out << std::flush;
      first = false;
    });
    for (;;) {
      const Foundation::Date next = session.step();
      if (!out || !environment_.sleepUntil(next)) {
        break;
      }
    }
    if (ansi) {
      out << leaveWatchScreen << std::flush;
      writeDiagnostics(status_);  // now that the user's screen is back, where they stay readable
    }
    return 0;
  }

  const Command& command_;
  const WidgetHost::Environment& environment_;
  WidgetConfiguration widget_;
  Remarks status_;  // what the widget said at the watch's latest request
};

// The run's status once its output is written: a write that failed fails the run, whatever it was.
int written(int status, const WidgetHost::Environment& environment) {
  if (!environment.out.flush()) {
    environment.err << programPrefix << "cannot write the output\n";
    return 1;
  }
  return status;
}

}  // namespace

int WidgetHost::run(std::span<const std::string> arguments, const Environment& environment) const {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    environment.out << usage;
    return written(0, environment);
  }
  const auto command = parse(arguments);
  if (const auto* misuse = std::get_if<Misuse>(&command)) {
    environment.err << usage << programPrefix << misuse->text << '\n';
    return 2;
  }
  return written(Session(widget_, std::get<Command>(command), environment).run(), environment);
}

}  // namespace WidgetKit
