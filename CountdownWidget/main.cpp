// The extension's entry: hands the widget bundle to the host, which serves the command line (see
// Platform/WidgetKit/WidgetHost.hpp).

#include "CountdownWidget/TeskWidgetExtensionBundle.hpp"
#include "Platform/WidgetKit/BundleMain.hpp"

int main(int argc, char** argv) {
  WidgetKit::bundleMain<TESKWidgetExtension::TeskWidgetExtensionBundle>(argc, argv);
  return 0;
}
