#pragma once
// ShapeStyle: how a text or a shape is painted: the accent colour, the primary and secondary hierarchical
// levels, a fill at one of its levels, or the default background. The renderer picks the actual colours.
//
//   SwiftUI::ShapeStyle::accentColor();
//   SwiftUI::ShapeStyle::fill().tertiary();

namespace SwiftUI {

class ShapeStyle {
 public:
  enum class Kind { primary, secondary, accentColor, fill, background };
  enum class Level { primary, secondary, tertiary, quaternary };

  [[nodiscard]] static constexpr ShapeStyle primary() noexcept { return ShapeStyle(Kind::primary); }
  [[nodiscard]] static constexpr ShapeStyle secondary() noexcept { return ShapeStyle(Kind::secondary); }
  [[nodiscard]] static constexpr ShapeStyle accentColor() noexcept { return ShapeStyle(Kind::accentColor); }
  [[nodiscard]] static constexpr ShapeStyle fill() noexcept { return ShapeStyle(Kind::fill); }
  [[nodiscard]] static constexpr ShapeStyle background() noexcept { return ShapeStyle(Kind::background); }

  [[nodiscard]] constexpr ShapeStyle tertiary() const noexcept { return ShapeStyle(kind_, Level::tertiary); }

  [[nodiscard]] constexpr Kind kind() const noexcept { return kind_; }
  [[nodiscard]] constexpr Level level() const noexcept { return level_; }

  friend constexpr bool operator==(ShapeStyle, ShapeStyle) noexcept = default;

 private:
  constexpr explicit ShapeStyle(Kind kind, Level level = Level::primary) noexcept : kind_(kind), level_(level) {}
  Kind kind_;
  Level level_;
};

}  // namespace SwiftUI
