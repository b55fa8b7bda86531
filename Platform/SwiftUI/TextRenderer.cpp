#include "Platform/SwiftUI/TextRenderer.hpp"

#include <unicode/uchar.h>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "Platform/SwiftUI/Layout.hpp"
#include "Platform/SwiftUI/PrintableText.hpp"

namespace SwiftUI {
namespace {

struct Symbol {
  std::string_view name;
  std::string_view glyph;
};

constexpr auto symbols = std::to_array<Symbol>({{"cube", "\u2B21"}, {"stopwatch", "\u23F1"}});
constexpr std::string_view unknownSymbol = "\u25A1";

// Points per character cell, to turn the spacings and paddings a view gives in points into cells.
constexpr double pointsPerColumn = 8;
constexpr double pointsPerLine = 16;

struct Glyph {
  std::string text;  // one character with its combining marks; empty in the right half of a wide one
  int width;
};

int cellWidth(UChar32 character) {
  const auto category = static_cast<UCharCategory>(u_charType(character));
  if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR) {
    return 0;
  }
  const auto eastAsian = static_cast<UEastAsianWidth>(u_getIntPropertyValue(character, UCHAR_EAST_ASIAN_WIDTH));
  return eastAsian == U_EA_WIDE || eastAsian == U_EA_FULLWIDTH ? 2 : 1;
}

// Splits text into cells, made printable first.
std::vector<Glyph> glyphs(std::string_view text) {
  std::vector<Glyph> result;
  forEachPrintableCharacter(text, [&result](char32_t character, std::string_view bytes) {
    const int width = cellWidth(static_cast<UChar32>(character));
    if (width == 0 && !result.empty()) {
      result.back().text += bytes;
    } else if (width > 0) {
      result.push_back({std::string(bytes), width});
    }
  });
  return result;
}

int displayWidth(std::string_view text) {
  int width = 0;
  for (const auto& glyph : glyphs(text)) {
    width += glyph.width;
  }
  return width;
}

// The text cut to the width, ending in an ellipsis where it was cut.
std::string truncated(const std::string& text, int width) {
  if (displayWidth(text) <= width) {
    return text;
  }
  std::string result;
  int used = 0;
  for (const auto& glyph : glyphs(text)) {
    if (used + glyph.width > width - 1) {
      break;
    }
    result += glyph.text;
    used += glyph.width;
  }
  return width > 0 ? result + "\u2026" : std::string();
}

class CellMetrics final : public LayoutMetrics {
 public:
  Size textSize(const std::string& text, const TextEnvironment&) const override {
    return {static_cast<double>(displayWidth(text)), 1};
  }
  Size symbolSize(const TextEnvironment&) const override { return {1, 1}; }
  double spacing(std::optional<double> points, Axis axis) const override {
    if (!points) {
      return axis == Axis::horizontal ? 1 : 0;
    }
    return std::round(*points / (axis == Axis::horizontal ? pointsPerColumn : pointsPerLine));
  }
  double padding(std::optional<double> points, Axis axis) const override {
    if (!points) {
      return axis == Axis::horizontal ? 2 : 1;
    }
    return std::round(*points / (axis == Axis::horizontal ? pointsPerColumn : pointsPerLine));
  }
  double spacerMinimum() const override { return 1; }
};

std::string ansiStyle(const TextEnvironment& environment) {
  std::string codes;
  if (environment.weight == FontWeight::bold || environment.weight == FontWeight::semibold ||
      environment.weight == FontWeight::medium) {
    codes += "1;";
  }
  if (environment.foreground.kind() == ShapeStyle::Kind::secondary) {
    codes += "2;";
  } else if (environment.foreground.kind() == ShapeStyle::Kind::accentColor) {
    codes += "34;";
  }
  if (codes.empty()) {
    return {};
  }
  codes.pop_back();
  return "\x1b[" + codes + "m";
}

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), rows_(static_cast<std::size_t>(height), std::vector<std::string>(static_cast<std::size_t>(width), " ")) {}

  void write(int column, int row, std::string_view text, const std::string& style) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
      return;
    }
    auto& cells = rows_[static_cast<std::size_t>(row)];
    const std::size_t first = static_cast<std::size_t>(std::max(column, 0));
    std::size_t last = first;
    for (const auto& glyph : glyphs(text)) {
      if (column < 0 || column + glyph.width > width_) {
        break;
      }
      cells[static_cast<std::size_t>(column)] = glyph.text;
      if (glyph.width == 2) {
        cells[static_cast<std::size_t>(column) + 1].clear();
      }
      last = static_cast<std::size_t>(column);
      column += glyph.width;
    }
    if (!style.empty() && last >= first && first < cells.size() && column > static_cast<int>(first)) {
      cells[first] = style + cells[first];
      cells[last] += "\x1b[0m";
    }
  }

  [[nodiscard]] std::string lines() const {
    std::string result;
    for (const auto& row : rows_) {
      std::string line;
      for (const auto& cell : row) {
        line += cell;
      }
      line.erase(line.find_last_not_of(' ') + 1);
      result += line;
      result += '\n';
    }
    return result;
  }

 private:
  int width_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace

std::string TextRenderer::glyph(const std::string& systemName) {
  for (const auto& symbol : symbols) {
    if (symbol.name == systemName) {
      return std::string(symbol.glyph);
    }
  }
  return std::string(unknownSymbol);
}

std::string TextRenderer::render(const View& view) const {
  const CellMetrics metrics;
  const LaidOutView laidOut = layout(view, options_.width, 0, metrics);
  Canvas canvas(options_.width, static_cast<int>(std::lround(laidOut.canvas.height)));
  for (const auto& item : laidOut.items) {
    const int column = static_cast<int>(std::lround(item.frame.x));
    const int row = static_cast<int>(std::lround(item.frame.y));
    const std::string style = options_.ansi ? ansiStyle(item.environment) : std::string();
    if (item.kind == PlacedItem::Kind::text) {
      canvas.write(column, row, truncated(item.content, static_cast<int>(std::lround(item.frame.width))), style);
    } else if (item.kind == PlacedItem::Kind::symbol) {
      canvas.write(column, row, glyph(item.content), style);
    }
  }
  return canvas.lines();
}

}  // namespace SwiftUI
