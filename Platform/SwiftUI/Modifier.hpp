#pragma once
// Modifier: one change applied to a view, such as its font, its padding or what is painted behind it.
// A view keeps its modifiers in the order they were applied, the first one closest to the content.

#include <cstdint>
#include <optional>
#include <variant>

#include "Platform/SwiftUI/Font.hpp"
#include "Platform/SwiftUI/ShapeStyle.hpp"

namespace SwiftUI {

// A set of edges of a rectangle.
enum class Edges : std::uint8_t { top = 1, leading = 2, bottom = 4, trailing = 8, all = 15 };

// Where a container background goes; widgets have one placement.
enum class ContainerBackgroundPlacement { widget };

// Whether widget container backgrounds are drawn here. The desktop has them from macOS 14 on; views
// built for older systems pad themselves and paint their own background instead.
[[nodiscard]] constexpr bool containerBackgroundAvailable() noexcept { return true; }

struct FontModifier {
  Font font;
  friend bool operator==(const FontModifier&, const FontModifier&) = default;
};
struct FontWeightModifier {
  FontWeight weight;
  friend bool operator==(const FontWeightModifier&, const FontWeightModifier&) = default;
};
struct ForegroundStyleModifier {
  ShapeStyle style;
  friend bool operator==(const ForegroundStyleModifier&, const ForegroundStyleModifier&) = default;
};
struct PaddingModifier {
  Edges edges = Edges::all;
  std::optional<double> length;  // none: the platform's default padding
  friend bool operator==(const PaddingModifier&, const PaddingModifier&) = default;
};
struct BackgroundModifier {
  ShapeStyle style = ShapeStyle::background();
  Edges ignoresSafeAreaEdges = Edges::all;
  friend bool operator==(const BackgroundModifier&, const BackgroundModifier&) = default;
};
struct ContainerBackgroundModifier {
  ShapeStyle style;
  ContainerBackgroundPlacement placement = ContainerBackgroundPlacement::widget;
  friend bool operator==(const ContainerBackgroundModifier&, const ContainerBackgroundModifier&) = default;
};

using Modifier = std::variant<FontModifier, FontWeightModifier, ForegroundStyleModifier, PaddingModifier,
                              BackgroundModifier, ContainerBackgroundModifier>;

}  // namespace SwiftUI
