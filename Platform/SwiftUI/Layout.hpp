#pragma once
// Layout: places a view tree on a canvas, for the renderers. A renderer supplies the metrics of its
// medium (text sizes, default spacing and padding, in points or in character cells) and draws the placed
// items in order: fills first where they lie behind, then texts and symbols.
//
// The rules follow the declarative framework's: a stack gives its fixed children their ideal size and
// shares what is left among its spacers; a stack holding a spacer takes all the width it is offered;
// children sit at the stack's alignment; padding insets, backgrounds paint the frame they modify; a
// widget container background fills the whole canvas and insets the content by the content margins.

#include <string>
#include <vector>

#include "Platform/SwiftUI/View.hpp"

namespace SwiftUI {

struct Size {
  double width = 0;
  double height = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// What a text or symbol inherits from the views around it.
struct TextEnvironment {
  Font font = Font::body;
  FontWeight weight = FontWeight::regular;
  ShapeStyle foreground = ShapeStyle::primary();
};

enum class Axis { horizontal, vertical };

class LayoutMetrics {
 public:
  virtual ~LayoutMetrics() = default;
  [[nodiscard]] virtual Size textSize(const std::string& text, const TextEnvironment& environment) const = 0;
  [[nodiscard]] virtual Size symbolSize(const TextEnvironment& environment) const = 0;
  // A spacing or padding given in points, in the medium's units; none: the platform default.
  [[nodiscard]] virtual double spacing(std::optional<double> points, Axis axis) const = 0;
  [[nodiscard]] virtual double padding(std::optional<double> points, Axis axis) const = 0;
  [[nodiscard]] virtual double spacerMinimum() const = 0;
};

struct PlacedItem {
  enum class Kind { fill, text, symbol };
  Kind kind;
  Rect frame;
  std::string content;  // the text, or the symbol name
  TextEnvironment environment;
  ShapeStyle fill = ShapeStyle::background();
};

struct LaidOutView {
  Size canvas;
  std::vector<PlacedItem> items;  // in drawing order
};

// Lays the view out at the given width; the height is what the content needs, but at least minimumHeight.
[[nodiscard]] LaidOutView layout(const View& view, double width, double minimumHeight, const LayoutMetrics& metrics);

}  // namespace SwiftUI
