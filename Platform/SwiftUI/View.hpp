#pragma once
// View: a node of a declarative view tree (stacks, texts, symbol images, spacers), with the modifiers
// applied to it. Views are values; the builders below make the nodes and the modifier functions return
// a modified copy. Renderers lay the tree out; tests can inspect it.
//
//   using namespace SwiftUI;
//   View row = HStack(VerticalAlignment::center, std::nullopt,
//                     {Text::verbatim("Launch"), Spacer(), Image::systemName("cube")})
//                  .font(Font::headline)
//                  .fontWeight(FontWeight::bold);

#include <optional>
#include <string>
#include <vector>

#include "Platform/SwiftUI/Modifier.hpp"

namespace SwiftUI {

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

class View {
 public:
  enum class Kind { vStack, hStack, text, image, spacer, anyView };

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  // The text of a text, or the symbol name of an image.
  [[nodiscard]] const std::string& content() const noexcept { return content_; }
  [[nodiscard]] HorizontalAlignment horizontalAlignment() const noexcept { return horizontalAlignment_; }
  [[nodiscard]] VerticalAlignment verticalAlignment() const noexcept { return verticalAlignment_; }
  // A stack's spacing; none: the platform's default.
  [[nodiscard]] std::optional<double> spacing() const noexcept { return spacing_; }
  [[nodiscard]] const std::vector<View>& children() const noexcept { return children_; }
  [[nodiscard]] const std::vector<Modifier>& modifiers() const noexcept { return modifiers_; }

  [[nodiscard]] View font(Font font) const { return modified(FontModifier{font}); }
  [[nodiscard]] View fontWeight(FontWeight weight) const { return modified(FontWeightModifier{weight}); }
  [[nodiscard]] View foregroundStyle(ShapeStyle style) const { return modified(ForegroundStyleModifier{style}); }
  [[nodiscard]] View padding(Edges edges = Edges::all, std::optional<double> length = std::nullopt) const {
    return modified(PaddingModifier{edges, length});
  }
  [[nodiscard]] View background(ShapeStyle style = ShapeStyle::background(), Edges ignoresSafeAreaEdges = Edges::all) const {
    return modified(BackgroundModifier{style, ignoresSafeAreaEdges});
  }
  [[nodiscard]] View containerBackground(ShapeStyle style, ContainerBackgroundPlacement placement) const {
    return modified(ContainerBackgroundModifier{style, placement});
  }

 protected:
  explicit View(Kind kind) : kind_(kind) {}

  Kind kind_;
  std::string content_;
  HorizontalAlignment horizontalAlignment_ = HorizontalAlignment::center;
  VerticalAlignment verticalAlignment_ = VerticalAlignment::center;
  std::optional<double> spacing_;
  std::vector<View> children_;
  std::vector<Modifier> modifiers_;

 private:
  [[nodiscard]] View modified(Modifier modifier) const {
    View copy = *this;
    copy.modifiers_.push_back(modifier);
    return copy;
  }
};

struct VStack : View {
  VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
};

struct HStack : View {
  HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
};

// A text shown as given, never looked up as a localisation key.
struct Text : View {
  [[nodiscard]] static Text verbatim(std::string text);

 private:
  Text() : View(Kind::text) {}
};

// A system symbol, drawn by the renderer ("cube", "stopwatch", ...).
struct Image : View {
  [[nodiscard]] static Image systemName(std::string name);

 private:
  Image() : View(Kind::image) {}
};

// Flexible space along its stack's axis.
struct Spacer : View {
  Spacer() : View(Kind::spacer) {}
};

// A view whose own type is hidden; it renders its one child.
struct AnyView : View {
  explicit AnyView(View content);
};

}  // namespace SwiftUI
