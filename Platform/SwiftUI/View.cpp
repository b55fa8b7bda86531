/*
 * Builds the node kinds: each constructor sets its View kind and fills only the fields that kind
 * uses, leaving the rest at View's defaults. AnyView keeps its content as its one child.
 */
#include "Platform/SwiftUI/View.hpp"

#include <utility>

namespace SwiftUI {

VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(Kind::vStack) {
  horizontalAlignment_ = alignment;
  spacing_ = spacing;
  children_ = std::move(children);
}

HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(Kind::hStack) {
  verticalAlignment_ = alignment;
  spacing_ = spacing;
  children_ = std::move(children);
}

// Text and Image have private default constructors, so they are made only through verbatim and
// systemName.
Text Text::verbatim(std::string text) {
  Text view;
  view.content_ = std::move(text);
  return view;
}

Image Image::systemName(std::string name) {
  Image view;
  view.content_ = std::move(name);
  return view;
}

AnyView::AnyView(View content) : View(Kind::anyView) { children_.push_back(std::move(content)); }

}  // namespace SwiftUI
