#include "Platform/WidgetKit/WidgetHost.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "Platform/Foundation/DateFormatter.hpp"
#include "Platform/SwiftUI/PrintableText.hpp"
#include "Platform/SwiftUI/SVGRenderer.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"
#include "Platform/WidgetKit/TimelineWatch.hpp"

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

std::optional<Command> parse(std::span<const std::string> arguments) {
  Command command;
  bool modeGiven = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (const auto mode = modeOf(argument)) {
      if (modeGiven) {
        return std::nullopt;
      }
      command.mode = *mode;
      modeGiven = true;
    } else if (argument == "--json" && !command.json) {
      command.json = true;
    } else if (argument == "--svg" && !command.svg && index + 1 < arguments.size() && !arguments[index + 1].empty()) {
      command.svg = arguments[++index];
    } else {
      return std::nullopt;
    }
  }
  const bool drawsOneEntry = command.mode == Mode::first || command.mode == Mode::placeholder || command.mode == Mode::snapshot;
  if ((command.json && command.mode != Mode::timeline) || (command.svg && !drawsOneEntry)) {
    return std::nullopt;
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
  for (const auto& field : entry.mirror) {
    line += (line.empty() ? "" : ", ") + field.label + ": " + fieldText(field);
  }
  return line;
}

std::string policyLine(const TimelineReloadPolicy& policy) {
  return policy.date() ? "policy: after " + dateText(*policy.date()) : std::string("policy: atEnd");
}

nlohmann::ordered_json entryJSON(const HostedEntry& entry) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& field : entry.mirror) {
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

std::string timelineJSON(const HostedTimeline& timeline) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["entries"] = nlohmann::ordered_json::array();
  for (const auto& entry : timeline.entries) {
    document["entries"].push_back(entryJSON(entry));
  }
  document["policy"] = nlohmann::ordered_json::object();
  if (const auto date = timeline.policy.date()) {
    document["policy"]["after"] = date->timeIntervalSinceReferenceDate();
  } else {
    document["policy"]["atEnd"] = true;
  }
  // Names come from the schedule file: replace what is not UTF-8 rather than fail on it.
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string drawnAsText(const HostedEntry& entry, bool ansi) {
  return SwiftUI::TextRenderer({WidgetHost::textWidth, ansi}).render(entry.view());
}

int lineCount(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class Session {
 public:
  Session(const WidgetConfiguration& widget, const WidgetHost::Environment& environment)
      : widget_(widget), environment_(environment) {}

  int run(const Command& command) const {
    switch (command.mode) {
      case Mode::first: {
        const auto timeline = widget_.timeline();
        if (!timeline || timeline->entries.empty()) {
          return fail("the widget gave no timeline entry");
        }
        return draw(timeline->entries.front(), command);
      }
      case Mode::placeholder: return draw(widget_.placeholder(), command);
      case Mode::snapshot: {
        const auto entry = widget_.snapshot();
        return entry ? draw(*entry, command) : fail("the widget gave no snapshot");
      }
      case Mode::timeline: return listTimeline(command.json);
      case Mode::watch: return watch();
    }
    return 1;
  }

 private:
  int fail(std::string_view message) const {
    environment_.err << "TESKWidgetExtension: " << message << '\n';
    return 1;
  }

  int draw(const HostedEntry& entry, const Command& command) const {
    if (!command.svg) {
      environment_.out << drawnAsText(entry, environment_.ansi) << std::flush;
      return 0;
    }
    std::ofstream file(*command.svg, std::ios::binary | std::ios::trunc);
    file << SwiftUI::SVGRenderer({}).render(entry.view());
    file.close();
    return file ? 0 : fail("cannot write " + *command.svg);
  }

  int listTimeline(bool json) const {
    const auto timeline = widget_.timeline();
    if (!timeline) {
      return fail("the widget gave no timeline");
    }
    if (json) {
      environment_.out << timelineJSON(*timeline) << '\n' << std::flush;
      return 0;
    }
    for (const auto& entry : timeline->entries) {
      environment_.out << entryLine(entry) << '\n';
    }
    environment_.out << policyLine(timeline->policy) << '\n' << std::flush;
    return 0;
  }

  int watch() const {
    int shownLines = 0;
    TimelineWatch session(widget_, [&](const HostedEntry& entry) {
      const std::string frame = drawnAsText(entry, environment_.ansi);
      if (environment_.ansi && shownLines > 0) {
        environment_.out << "\x1b[" << shownLines << "F\x1b[J";  // back to the first line, clear below
      } else if (shownLines > 0) {
        environment_.out << '\n';
      }
      environment_.out << frame << std::flush;
      shownLines = lineCount(frame);
    });
    while (environment_.sleepUntil(session.step())) {
    }
    return 0;
  }

  const WidgetConfiguration& widget_;
  const WidgetHost::Environment& environment_;
};

}  // namespace

int WidgetHost::run(std::span<const std::string> arguments, const Environment& environment) const {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    environment.out << usage;
    return 0;
  }
  const auto command = parse(arguments);
  if (!command) {
    environment.err << usage;
    return 2;
  }
  return Session(widget_, environment).run(*command);
}

}  // namespace WidgetKit
