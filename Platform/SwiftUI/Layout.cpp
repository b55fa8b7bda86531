/*
 * Turns a view tree into a canvas size and a flat list of placed fills, texts and symbols. layout
 * measures the root against the width left after any container-background margins, centers it on
 * the canvas and places it. Engine measures bottom-up for an offered width, then places top-down,
 * recomputing stack child sizes by the same rules. Font, weight and foreground flow down through
 * TextEnvironment, overridden by each view's modifiers.
 */
#include "Platform/SwiftUI/Layout.hpp"

#include <algorithm>
#include <numeric>

namespace SwiftUI {
namespace {

struct Insets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;
};

// True when edge shares any bit with the set.
bool has(Edges set, Edges edge) { return (static_cast<unsigned>(set) & static_cast<unsigned>(edge)) != 0; }

// Horizontal lengths go to leading and trailing, vertical ones to top and bottom, and other edges
// get zero: top and leading with 8 vertical and 16 horizontal give {8, 16, 0, 0}.
Insets paddingInsets(const PaddingModifier& padding, const LayoutMetrics& metrics) {
  const double horizontal = metrics.padding(padding.length, Axis::horizontal);
  const double vertical = metrics.padding(padding.length, Axis::vertical);
  return {has(padding.edges, Edges::top) ? vertical : 0, has(padding.edges, Edges::leading) ? horizontal : 0,
          has(padding.edges, Edges::bottom) ? vertical : 0, has(padding.edges, Edges::trailing) ? horizontal : 0};
}

// Fields that no modifier sets keep the parent's values.
TextEnvironment applied(TextEnvironment environment, const View& view) {
  // The modifier closest to the content wins, so walk from the outside in.
  for (auto modifier = view.modifiers().rbegin(); modifier != view.modifiers().rend(); ++modifier) {
    if (const auto* font = std::get_if<FontModifier>(&*modifier)) {
      environment.font = font->font;
    } else if (const auto* weight = std::get_if<FontWeightModifier>(&*modifier)) {
      environment.weight = weight->weight;
    } else if (const auto* style = std::get_if<ForegroundStyleModifier>(&*modifier)) {
      environment.foreground = style->style;
    }
  }
  return environment;
}

// Sums every padding edge by edge regardless of order, so two paddings of 8 give 16.
Insets totalPadding(const View& view, const LayoutMetrics& metrics) {
  Insets total;
  for (const auto& modifier : view.modifiers()) {
    if (const auto* padding = std::get_if<PaddingModifier>(&modifier)) {
      const Insets insets = paddingInsets(*padding, metrics);
      total = {total.top + insets.top, total.leading + insets.leading, total.bottom + insets.bottom,
               total.trailing + insets.trailing};
    }
  }
  return total;
}

class Engine {
 public:
  explicit Engine(const LayoutMetrics& metrics) : metrics_(metrics) {}

  // A spacer, or any view with a spacer below it; recurses over the whole subtree on every call.
  [[nodiscard]] bool isFlexible(const View& view) const {
    if (view.kind() == View::Kind::spacer) {
      return true;
    }
    return std::any_of(view.children().begin(), view.children().end(),
                       [this](const View& child) { return isFlexible(child); });
  }

  // The size the view takes when offered the width.
  [[nodiscard]] Size measure(const View& view, const TextEnvironment& outer, double offered) const {
    const TextEnvironment environment = applied(outer, view);
    const Insets padding = totalPadding(view, metrics_);
    // Clamped so padding wider than the offer leaves zero rather than negative width.
    const double inner = std::max(0.0, offered - padding.leading - padding.trailing);
    Size content = measureContent(view, environment, inner);
    // Flexible views claim the whole inner width: offered 300 with 10 padding per side, a row with
    // a spacer measures at least 300.
    if (isFlexible(view)) {
      content.width = std::max(content.width, inner);
    }
    return {content.width + padding.leading + padding.trailing, content.height + padding.top + padding.bottom};
  }

  void place(const View& view, const TextEnvironment& outer, Rect frame, std::vector<PlacedItem>& items) const {
    const TextEnvironment environment = applied(outer, view);
    // From the outside in: each padding shrinks the frame, each background paints the frame it wraps.
    for (auto modifier = view.modifiers().rbegin(); modifier != view.modifiers().rend(); ++modifier) {
      if (const auto* padding = std::get_if<PaddingModifier>(&*modifier)) {
        const Insets insets = paddingInsets(*padding, metrics_);
        frame = {frame.x + insets.leading, frame.y + insets.top,
                 std::max(0.0, frame.width - insets.leading - insets.trailing),
                 std::max(0.0, frame.height - insets.top - insets.bottom)};
      } else if (const auto* background = std::get_if<BackgroundModifier>(&*modifier)) {
        // The fill precedes the content's items, and its frame excludes only the paddings outside
        // this background.
        items.push_back({PlacedItem::Kind::fill, frame, {}, environment, background->style});
      }
    }
    placeContent(view, environment, frame, items);
  }

 private:
  // Texts are capped at the offer with unchanged height; images and spacers ignore the offer; an
  // anyView measures only its first child.
  [[nodiscard]] Size measureContent(const View& view, const TextEnvironment& environment, double offered) const {
    switch (view.kind()) {
      case View::Kind::text: {
        Size size = metrics_.textSize(view.content(), environment);
        size.width = std::min(size.width, offered);
        return size;
      }
      case View::Kind::image: return metrics_.symbolSize(environment);
      case View::Kind::spacer: return {metrics_.spacerMinimum(), 0};
      case View::Kind::anyView:
        return view.children().empty() ? Size{} : measure(view.children().front(), environment, offered);
      case View::Kind::hStack: return measureHStack(view, environment, offered);
      case View::Kind::vStack: return measureVStack(view, environment, offered);
    }
    return {};
  }

  // Three children at spacing 8 give 16.
  [[nodiscard]] double gaps(const View& stack, Axis axis) const {
    const auto count = stack.children().size();
    return count < 2 ? 0 : static_cast<double>(count - 1) * metrics_.spacing(stack.spacing(), axis);
  }

  // Non-flexible children get the full offer and flexible ones get zero, which yields their
  // minimums; texts shrink by the overflow, then leftover width is split equally among the
  // flexible children.
  [[nodiscard]] std::vector<Size> hStackSizes(const View& stack, const TextEnvironment& environment, double offered) const {
    std::vector<Size> sizes;
    double fixed = gaps(stack, Axis::horizontal);
    std::size_t flexible = 0;
    for (const auto& child : stack.children()) {
      sizes.push_back(measure(child, environment, isFlexible(child) ? 0 : offered));
      if (isFlexible(child)) {
        ++flexible;
      } else {
        fixed += sizes.back().width;
      }
    }
    const double before = std::accumulate(sizes.begin(), sizes.end(), 0.0, [](double sum, Size size) { return sum + size.width; });
    // With offer 200, spacing 8, and texts of 120 and 60 around a spacer of minimum 8: fixed is
    // 196, overflow is 196 - 200 + 8 = 4, so the 120 text drops to 116.
    shrinkTexts(stack, sizes, fixed - offered + flexibleMinimum(stack, sizes));
    // The width the texts gave up comes off the fixed total, here leaving 192.
    fixed -= before - std::accumulate(sizes.begin(), sizes.end(), 0.0, [](double sum, Size size) { return sum + size.width; });
    // Zero when there are no flexible children or when fixed exceeds the offer; here 200 - 192
    // leaves 8 for the spacer.
    const double share = flexible == 0 ? 0 : std::max(0.0, offered - fixed) / static_cast<double>(flexible);
    for (std::size_t index = 0; index < sizes.size(); ++index) {
      if (isFlexible(stack.children()[index])) {
        // A flexible child is offered at least its minimum width.
        sizes[index] = measure(stack.children()[index], environment, std::max(share, sizes[index].width));
      }
    }
    return sizes;
  }

  [[nodiscard]] double flexibleMinimum(const View& stack, const std::vector<Size>& sizes) const {
    double total = 0;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
      total += isFlexible(stack.children()[index]) ? sizes[index].width : 0;
    }
    return total;
  }

  // Texts give up width, the widest first, when a row does not fit; the renderer truncates them.
  static void shrinkTexts(const View& stack, std::vector<Size>& sizes, double overflow) {
    // Each pass takes up to the remaining overflow from the widest text with width left, the
    // earliest on ties: overflow 50 with texts 40 and 30 leaves 0 and 20.
    while (overflow > 0) {
      std::size_t widest = sizes.size();
      for (std::size_t index = 0; index < sizes.size(); ++index) {
        const bool isText = stack.children()[index].kind() == View::Kind::text;
        if (isText && sizes[index].width > 0 && (widest == sizes.size() || sizes[index].width > sizes[widest].width)) {
          widest = index;
        }
      }
      // No text has width left, so the row stays wider than its offer.
      if (widest == sizes.size()) {
        return;
      }
      const double taken = std::min(overflow, sizes[widest].width);
      sizes[widest].width -= taken;
      overflow -= taken;
    }
  }

  // Width is the gaps plus all child widths; height is the tallest child.
  [[nodiscard]] Size measureHStack(const View& stack, const TextEnvironment& environment, double offered) const {
    const auto sizes = hStackSizes(stack, environment, offered);
    Size total{gaps(stack, Axis::horizontal), 0};
    for (const auto& size : sizes) {
      total.width += size.width;
      total.height = std::max(total.height, size.height);
    }
    return total;
  }

  // Each child is offered the full width; height sums the children plus the gaps.
  [[nodiscard]] Size measureVStack(const View& stack, const TextEnvironment& environment, double offered) const {
    Size total{0, gaps(stack, Axis::vertical)};
    for (const auto& child : stack.children()) {
      const Size size = measure(child, environment, offered);
      total.width = std::max(total.width, size.width);
      total.height += size.height;
    }
    return total;
  }

  // Texts and images each become one item styled with the environment's foreground; spacers emit
  // nothing.
  void placeContent(const View& view, const TextEnvironment& environment, Rect frame, std::vector<PlacedItem>& items) const {
    switch (view.kind()) {
      case View::Kind::text:
        items.push_back({PlacedItem::Kind::text, frame, view.content(), environment, environment.foreground});
        return;
      case View::Kind::image:
        items.push_back({PlacedItem::Kind::symbol, frame, view.content(), environment, environment.foreground});
        return;
      case View::Kind::spacer: return;
      case View::Kind::anyView:
        if (!view.children().empty()) {
          place(view.children().front(), environment, frame, items);
        }
        return;
      case View::Kind::hStack: placeHStack(view, environment, frame, items); return;
      case View::Kind::vStack: placeVStack(view, environment, frame, items); return;
    }
  }

  void placeHStack(const View& stack, const TextEnvironment& environment, Rect frame, std::vector<PlacedItem>& items) const {
    // Recomputed from the frame width, so the sizes match measurement when that width equals the
    // earlier offer.
    const auto sizes = hStackSizes(stack, environment, frame.width);
    const double spacing = metrics_.spacing(stack.spacing(), Axis::horizontal);
    double x = frame.x;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
      const Size size = sizes[index];
      double y = frame.y;
      // Other alignments keep children at the top; when centered, a 20-tall child in a 40-tall row
      // starts 10 down.
      if (stack.verticalAlignment() == VerticalAlignment::center) {
        y += (frame.height - size.height) / 2;
      } else if (stack.verticalAlignment() == VerticalAlignment::bottom) {
        y += frame.height - size.height;
      }
      place(stack.children()[index], environment, {x, y, size.width, size.height}, items);
      x += size.width + spacing;
    }
  }

  void placeVStack(const View& stack, const TextEnvironment& environment, Rect frame, std::vector<PlacedItem>& items) const {
    const double spacing = metrics_.spacing(stack.spacing(), Axis::vertical);
    double y = frame.y;
    for (const auto& child : stack.children()) {
      // Capped to the frame width so no child is placed wider than the column.
      Size size = measure(child, environment, frame.width);
      size.width = std::min(size.width, frame.width);
      double x = frame.x;
      if (stack.horizontalAlignment() == HorizontalAlignment::center) {
        x += (frame.width - size.width) / 2;
      } else if (stack.horizontalAlignment() == HorizontalAlignment::trailing) {
        x += frame.width - size.width;
      }
      place(child, environment, {x, y, size.width, size.height}, items);
      y += size.height + spacing;
    }
  }

  // The LayoutMetrics must outlive the engine.
  const LayoutMetrics& metrics_;
};

// The container background of the root, if any: it fills the canvas and takes the place of padding.
const ContainerBackgroundModifier* containerBackground(const View& view) {
  for (const auto& modifier : view.modifiers()) {
    if (const auto* background = std::get_if<ContainerBackgroundModifier>(&modifier)) {
      return background;
    }
  }
  // Looks through anyView wrappers into their first child, but not into stacks.
  if (view.kind() == View::Kind::anyView && !view.children().empty()) {
    return containerBackground(view.children().front());
  }
  return nullptr;
}

}  // namespace

LaidOutView layout(const View& view, double width, double minimumHeight, const LayoutMetrics& metrics) {
  const Engine engine(metrics);
  const TextEnvironment root;
  LaidOutView result;
  const auto* container = containerBackground(view);
  // Margins exist only with a container background, using the metrics' padding for an unspecified
  // length.
  const double marginX = container ? metrics.padding(std::nullopt, Axis::horizontal) : 0;
  const double marginY = container ? metrics.padding(std::nullopt, Axis::vertical) : 0;
  const Size size = engine.measure(view, root, width - 2 * marginX);
  // Height grows past minimumHeight only when the content plus margins need it.
  result.canvas = {width, std::max(minimumHeight, size.height + 2 * marginY)};
  if (container) {
    result.items.push_back({PlacedItem::Kind::fill, {0, 0, result.canvas.width, result.canvas.height}, {}, root, container->style});
  }
  // Width 300, margins 16, content 268 by 100 and minimumHeight 200 give a 300 by 200 canvas with
  // the frame at (16, 50).
  const Rect frame{(width - size.width) / 2, (result.canvas.height - size.height) / 2, size.width, size.height};
  engine.place(view, root, frame, result.items);
  return result;
}

}  // namespace SwiftUI
