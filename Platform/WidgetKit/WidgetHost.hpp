#pragma once
// WidgetHost: what shows widgets on this system in place of the desktop's widget host. It serves one
// widget from the command line:
//
//   (no option)            one timeline request; its first entry drawn as text
//   --placeholder          the placeholder entry drawn as text
//   --snapshot             the snapshot entry drawn as text
//   --timeline [--json]    every entry of one timeline and its reload policy, as lines or as one JSON object
//   --watch                the timeline's entries one per second in place, asking again as the policy says,
//                          until interrupted
//   --svg FILE             with no option, --placeholder or --snapshot: the entry drawn as an SVG picture
//
// Dates in JSON are seconds since 2001-01-01 00:00:00 UTC. What the widget prints on standard output while
// it serves a request comes before the host's output, on err with --json (out is the JSON alone), and
// under the frame of a watch on a terminal; what it reports as a diagnostic goes to err.

#include <functional>
#include <iosfwd>
#include <span>
#include <string>

#include "Platform/WidgetKit/WidgetConfiguration.hpp"

namespace WidgetKit {

class WidgetHost {
 public:
  struct Environment {
    std::ostream& out;
    std::ostream& err;
    bool ansi = false;  // out is a terminal that understands styles and cursor movement
    // Waits until the date and says whether to go on; the watch mode stops when it says no.
    std::function<bool(Foundation::Date)> sleepUntil;
  };

  explicit WidgetHost(WidgetConfiguration widget) : widget_(std::move(widget)) {}

  // Runs the command line (without the program name); the exit status: 0, 1 on failure (a failed write to
  // out among them), 2 on misuse.
  [[nodiscard]] int run(std::span<const std::string> arguments, const Environment& environment) const;

  static constexpr int textWidth = 44;

 private:
  WidgetConfiguration widget_;
};

}  // namespace WidgetKit
