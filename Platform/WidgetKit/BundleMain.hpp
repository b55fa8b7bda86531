#pragma once
// bundleMain: hands a widget bundle to the host and serves the command line with its first widget (see
// WidgetHost). It returns when the host is done; a failure or a misused command line ends the process
// with the host's exit status, an interrupt (Ctrl-C, SIGTERM) with 128 plus the signal's number once the
// host has put the terminal back.
//
//   int main(int argc, char** argv) {
//     WidgetKit::bundleMain<MyWidgetBundle>(argc, argv);
//     return 0;
//   }

#include <string>
#include <vector>

#include "Platform/WidgetKit/WidgetConfiguration.hpp"

namespace WidgetKit {

// Runs the host with the widgets of a bundle on the process's own streams, clock and signals.
void runBundle(std::vector<WidgetConfiguration> widgets, int argc, char** argv);

template <class WidgetBundle>
void bundleMain(int argc, char** argv) {
  runBundle(WidgetBundle().body(), argc, argv);
}

}  // namespace WidgetKit
