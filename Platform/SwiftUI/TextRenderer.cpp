/*
 * Renders a view tree as terminal lines. render lays the tree out in character cells through
 * CellMetrics, which turns point spacings and paddings into cells. Each text and symbol is then
 * written into a Canvas grid, and the rows are joined. Widths come from cellWidth, which reads
 * Unicode categories and East Asian widths through ICU. forEachCell groups each character with the
 * zero-width marks after it, so cutting and writing never split them. Fill items are not drawn,
 * and with ANSI on, each write is wrapped in an escape sequence for its weight and foreground.
 */
#include "Platform/SwiftUI/TextRenderer.hpp"

#include <unicode/uchar.h>

#include <array>
#include <cmath>
#include <functional>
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

// Printable ASCII takes one cell without a lookup. Non-spacing and enclosing marks and format
// characters take none, wide and fullwidth characters take two, and every other character takes
// one.
int cellWidth(char32_t character) {
  if (character >= 0x20 && character < 0x7F) {
    return 1;
  }
  const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(character)));
  if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR) {
    return 0;
  }
  const auto eastAsian = static_cast<UEastAsianWidth>(u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_EAST_ASIAN_WIDTH));
  return eastAsian == U_EA_WIDE || eastAsian == U_EA_FULLWIDTH ? 2 : 1;
}

// Calls back with each cell of the printable text (a character with the marks that follow it, and its
// width), as long as the callback says to go on. Marks before the first character take no cell.
void forEachCell(std::string_view text, const std::function<bool(std::string_view, int)>& visit) {
  // A cell goes to visit only when the next non-zero-width character starts, so the marks that
  // follow it are already appended.
  std::string cell;  // one buffer for every cell
  int width = 0;
  bool goOn = true;
  forEachPrintableCharacter(text, [&](char32_t character, std::string_view bytes) {
    const int characterWidth = cellWidth(character);
    if (characterWidth == 0) {
      if (width > 0) {
        cell += bytes;
      }
      return true;
    }
    // goOn records a stop, so the pending cell is not sent after the callback has asked to stop.
    if (width > 0 && !(goOn = visit(cell, width))) {
      return false;
    }
    cell.assign(bytes);
    width = characterWidth;
    return true;
  });
  // Flushes the last cell, which no following character has sent.
  if (goOn && width > 0) {
    visit(cell, width);
  }
}

// Sums cellWidth over the printable characters rather than the raw bytes, matching what
// forEachCell yields.
int displayWidth(std::string_view text) {
  int width = 0;
  forEachPrintableCharacter(text, [&width](char32_t character, std::string_view) {
    width += cellWidth(character);
    return true;
  });
  return width;
}

// The text cut to the width, ending in an ellipsis where it was cut.
std::string truncated(const std::string& text, int width) {
  if (displayWidth(text) <= width) {
    return text;
  }
  std::string result;
  int used = 0;
  forEachCell(text, [&](std::string_view cell, int span) {
    // One cell is kept for the ellipsis: at width 5, "Launchpad" keeps "Laun" and becomes "Laun…".
    // A wide character that would cross the limit is dropped whole.
    if (used + span > width - 1) {
      return false;
    }
    result += cell;
    used += span;
    return true;
  });
  // At a width of zero or less, the result is empty rather than a lone ellipsis.
  return width > 0 ? result + "\u2026" : std::string();
}

class CellMetrics final : public LayoutMetrics {
 public:
  // Every text is one line high, and its width is its display width in cells.
  Size textSize(const std::string& text, const TextEnvironment&) const override {
    return {static_cast<double>(displayWidth(text)), 1};
  }
  Size symbolSize(const TextEnvironment&) const override { return {1, 1}; }
  double spacing(std::optional<double> points, Axis axis) const override {
    if (!points) {
      return axis == Axis::horizontal ? 1 : 0;
    }
    // Points become cells rounded to the nearest: 12 horizontal points are 1.5 columns, rounded to
    // 2, and 12 vertical points are 0.75 lines, rounded to 1.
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
  // Medium, semibold and bold all use code 1.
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
  // Drops the trailing semicolon: bold secondary text gives ESC[1;2m.
  codes.pop_back();
  return "\x1b[" + codes + "m";
}

class Canvas {
 public:
  // Each cell holds the bytes drawn in it and starts as a space. A wide glyph's second cell is
  // emptied, so a row's joined bytes line up with its columns.
  Canvas(int width, int height) : width_(width), rows_(static_cast<std::size_t>(height), std::vector<std::string>(static_cast<std::size_t>(width), " ")) {}

  void write(int column, int row, std::string_view text, const std::string& style) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
      return;
    }
    auto& cells = rows_[static_cast<std::size_t>(row)];
    // first is where a style opens. When column is negative, the visit stops at once and nothing
    // is written.
    const std::size_t first = static_cast<std::size_t>(std::max(column, 0));
    std::size_t last = first;
    forEachCell(text, [&](std::string_view glyph, int glyphWidth) {
      // Stops at the first glyph that would leave the row, so a wide glyph never half-fits at the
      // right edge.
      if (column < 0 || column + glyphWidth > width_) {
        return false;
      }
      cells[static_cast<std::size_t>(column)] = glyph;
      if (glyphWidth == 2) {
        cells[static_cast<std::size_t>(column) + 1].clear();
      }
      last = static_cast<std::size_t>(column);
      column += glyphWidth;
      return true;
    });
    // The style opens in the first written cell and resets after the last, but only if at least
    // one cell was written.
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
      // Trims trailing spaces; a reset sequence at the end of a line keeps the spaces written
      // before it.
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

// Unknown names get unknownSymbol.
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
  // With a minimum height of 0, the canvas is exactly as many lines as the content needs.
  const LaidOutView laidOut = layout(view, options_.width, 0, metrics);
  Canvas canvas(options_.width, static_cast<int>(std::lround(laidOut.canvas.height)));
  for (const auto& item : laidOut.items) {
    // Frames are rounded to the nearest cell.
    const int column = static_cast<int>(std::lround(item.frame.x));
    const int row = static_cast<int>(std::lround(item.frame.y));
    const std::string style = options_.ansi ? ansiStyle(item.environment) : std::string();
    if (item.kind == PlacedItem::Kind::text) {
      // Texts are cut to their rounded frame width, while symbols are written whole.
      canvas.write(column, row, truncated(item.content, static_cast<int>(std::lround(item.frame.width))), style);
    } else if (item.kind == PlacedItem::Kind::symbol) {
      canvas.write(column, row, glyph(item.content), style);
    }
  }
  return canvas.lines();
}

}  // namespace SwiftUI
