#include "Platform/WidgetKit/BundleMain.hpp"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <thread>

#include "Platform/WidgetKit/WidgetHost.hpp"

namespace WidgetKit {
namespace {

volatile std::sig_atomic_t interrupted = 0;  // the signal that asked the process to stop

extern "C" void onInterrupt(int signal) { interrupted = signal; }

// Sleeps in short slices so that an interrupt ends the wait soon.
bool sleepUntil(Foundation::Date date) {
  while (interrupted == 0) {
    const double left = date.timeIntervalSinceNow();
    if (left <= 0) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, 0.1)));
  }
  return false;
}

// A terminal is drawn on with styles and cursor movement unless it says it has neither: TERM=dumb (an
// editor's shell buffer, for one), or no TERM at all.
bool drawsEscapes() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDOUT_FILENO) == 1 && term != nullptr && term[0] != '\0' && std::string_view(term) != "dumb";
}

}  // namespace

void runBundle(std::vector<WidgetConfiguration> widgets, int argc, char** argv) {
  if (widgets.empty()) {
    std::cerr << "TESKWidgetExtension: the bundle holds no widget\n";
    std::exit(1);
  }
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const WidgetHost host(widgets.front());
  int status = host.run(arguments, {std::cout, std::cerr, drawsEscapes(), sleepUntil});
  if (interrupted != 0) {
    status = 128 + interrupted;  // the shell's status for a command ended by that signal
  }
  if (status != 0) {
    std::exit(status);
  }
}

}  // namespace WidgetKit
