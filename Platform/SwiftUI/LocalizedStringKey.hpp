#pragma once
// LocalizedStringKey: a text handed over as the key of a localisation. Without localisation tables, the
// key is shown as it is.

#include <string>

namespace SwiftUI {

struct LocalizedStringKey {
  std::string key;
  friend bool operator==(const LocalizedStringKey&, const LocalizedStringKey&) = default;
};

}  // namespace SwiftUI
