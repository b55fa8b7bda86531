/*
 * Renders a view tree as SVG text in points. render lays the tree out with PointMetrics, which
 * estimates text widths from a fixed font-size table and a per-character advance. It then turns
 * each placed item into one SVG element, in drawing order. Fills become rectangles, and symbols
 * become stroked paths scaled from a 24-unit box. Texts become text elements cut to their frame by
 * the same width estimate, so layout and drawing agree. Each shape style maps to a colour and
 * opacity pair, and every number is written with at most two decimals.
 */
#include "Platform/SwiftUI/SVGRenderer.hpp"

#include <array>
#include <cstdio>
#include <string_view>

#include "Platform/SwiftUI/Layout.hpp"
#include "Platform/SwiftUI/PrintableText.hpp"

namespace SwiftUI {
namespace {

struct TextStyleRow {
  Font font;
  double size;
};

// Point sizes per font; fontSize falls back to 13 for a font not listed here.
constexpr auto textSizes = std::to_array<TextStyleRow>({{Font::body, 13}, {Font::headline, 13}, {Font::subheadline, 11}});

constexpr double defaultSpacing = 8;
constexpr double defaultPadding = 16;
constexpr double cornerRadius = 22;

double fontSize(Font font) {
  for (const auto& row : textSizes) {
    if (row.font == font) {
      return row.size;
    }
  }
  return 13;
}

// CSS numeric weights; the return after the switch covers a value outside the enum.
int fontWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::regular: return 400;
    case FontWeight::medium: return 500;
    case FontWeight::semibold: return 600;
    case FontWeight::bold: return 700;
  }
  return 400;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte character
// counts once.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

class PointMetrics final : public LayoutMetrics {
 public:
  Size textSize(const std::string& text, const TextEnvironment& environment) const override {
    // A line is 1.25 times the font size high: a body text of 13 points is 16.25 high.
    return {width(characterCount(text), environment), fontSize(environment.font) * 1.25};
  }
  // Every character is estimated as wide as every other.
  static double width(std::size_t characters, const TextEnvironment& environment) {
    const double size = fontSize(environment.font);
    // Weights from semibold up are estimated wider: 10 characters of body text are 10 × 13 × 0.55
    // = 71.5 wide, or 10 × 13 × 0.6 = 78 in bold.
    const double advance = environment.weight >= FontWeight::semibold ? 0.6 : 0.55;
    return static_cast<double>(characters) * size * advance;
  }
  Size symbolSize(const TextEnvironment& environment) const override {
    // A symbol is a square as tall as a line of its font.
    const double size = fontSize(environment.font) * 1.25;
    return {size, size};
  }
  double spacing(std::optional<double> points, Axis) const override { return points.value_or(defaultSpacing); }
  double padding(std::optional<double> points, Axis) const override { return points.value_or(defaultPadding); }
  double spacerMinimum() const override { return defaultSpacing; }
};

struct Paint {
  std::string_view color;
  double opacity;
};

// Only the fill kind looks at the level; its tertiary level gets the lower opacity.
Paint paint(ShapeStyle style) {
  switch (style.kind()) {
    case ShapeStyle::Kind::primary: return {"#000000", 0.85};
    case ShapeStyle::Kind::secondary: return {"#3C3C43", 0.6};
    case ShapeStyle::Kind::accentColor: return {"#007AFF", 1};
    case ShapeStyle::Kind::fill: return {"#787880", style.level() == ShapeStyle::Level::tertiary ? 0.12 : 0.2};
    case ShapeStyle::Kind::background: return {"#FFFFFF", 1};
  }
  return {"#000000", 1};
}

// Escapes the characters that would close an attribute value or start markup; both uses here sit
// inside double quotes or element content.
std::string escaped(std::string_view text) {
  std::string result;
  for (const char character : text) {
    switch (character) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      default: result += character;
    }
  }
  return result;
}

std::string number(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.2f", value);
  std::string result(text.data());
  result.erase(result.find_last_not_of('0') + 1);
  if (result.back() == '.') {
    result.pop_back();
  }
  return result;
}

// Writes the colour attribute and its -opacity companion, such as fill-opacity="0.6" for the
// secondary style.
std::string paintAttributes(std::string_view attribute, ShapeStyle style) {
  const Paint chosen = paint(style);
  return std::string(attribute) + "=\"" + std::string(chosen.color) + "\" " + std::string(attribute) + "-opacity=\"" +
         number(chosen.opacity) + "\"";
}

// Line drawings for the symbols, in a 24 by 24 box.
struct SymbolDrawing {
  std::string_view name;
  std::string_view path;
};

// Paths in SVG path syntax keyed by symbol name; drawing returns unknownDrawing for any other
// name.
constexpr auto drawings = std::to_array<SymbolDrawing>({
    {"cube", "M12 2 L21 7 L21 17 L12 22 L3 17 L3 7 Z M3 7 L12 12 L21 7 M12 12 L12 22"},
    {"stopwatch", "M10 2 L14 2 M12 2 L12 5 M12 5 A8.5 8.5 0 1 0 12.01 5 M12 13.5 L12 9 M18.5 6.5 L20 5"},
});
constexpr std::string_view unknownDrawing = "M4 4 L20 4 L20 20 L4 20 Z";

std::string_view drawing(const std::string& name) {
  for (const auto& entry : drawings) {
    if (entry.name == name) {
      return entry.path;
    }
  }
  return unknownDrawing;
}

// The text cut to the characters that fit the width by the metrics' estimate, ending in an ellipsis.
std::string fitted(const std::string& text, double width, const PointMetrics& metrics, const TextEnvironment& environment) {
  // The 0.01 tolerance absorbs floating-point error, so a text estimated exactly as wide as its
  // frame is not cut.
  if (metrics.textSize(text, environment).width <= width + 0.01) {
    return text;
  }
  std::size_t kept = 0;
  std::size_t at = 0;
  // Keeps one more character while it and the ellipsis both fit: for body regular text (7.15 per
  // character) in a 30-wide frame, widths 14.3, 21.45 and 28.6 pass and 35.75 fails, so 3
  // characters stay.
  while (at < text.size() && PointMetrics::width(kept + 2, environment) <= width) {  // this character and the ellipsis
    ++at;
    // Skips continuation bytes so that a multibyte character is never split.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
      ++at;
    }
    ++kept;
  }
  return text.substr(0, at) + "\u2026";
}

std::string element(const PlacedItem& item, bool isCanvas) {
  const Rect& frame = item.frame;
  switch (item.kind) {
    case PlacedItem::Kind::fill:
      // Only the canvas background gets the corner radius.
      return "  <rect x=\"" + number(frame.x) + "\" y=\"" + number(frame.y) + "\" width=\"" + number(frame.width) +
             "\" height=\"" + number(frame.height) + "\"" + (isCanvas ? " rx=\"" + number(cornerRadius) + "\"" : "") + " " +
             paintAttributes("fill", item.fill) + "/>\n";
    case PlacedItem::Kind::text: {
      const double size = fontSize(item.environment.font);
      // The baseline sits at 78% of the frame height: a 20-high frame at y 0 puts it at 15.6. The
      // content is made printable, then cut, then escaped, so entities neither count toward the
      // width nor get cut.
      return "  <text x=\"" + number(frame.x) + "\" y=\"" + number(frame.y + frame.height * 0.78) +
             "\" font-family=\"-apple-system, 'Helvetica Neue', Arial, sans-serif\" font-size=\"" + number(size) +
             "\" font-weight=\"" + std::to_string(fontWeight(item.environment.weight)) + "\" " +
             paintAttributes("fill", item.fill) + ">" + escaped(fitted(printableText(item.content), frame.width, PointMetrics(), item.environment)) +
             "</text>\n";
    }
    case PlacedItem::Kind::symbol: {
      // A 16.25-wide symbol frame scales the 24-unit drawing by about 0.68.
      const double scale = frame.width / 24;
      return "  <path transform=\"translate(" + number(frame.x) + " " + number(frame.y) + ") scale(" + number(scale) +
             ")\" d=\"" + std::string(drawing(item.content)) + "\" fill=\"none\" stroke-width=\"1.8\" " +
             "stroke-linecap=\"round\" stroke-linejoin=\"round\" " + paintAttributes("stroke", item.fill) + "/>\n";
    }
  }
  return {};
}

}  // namespace

std::string SVGRenderer::render(const View& view) const {
  const PointMetrics metrics;
  // options_.height is the minimum height, so taller content grows the canvas beyond it.
  const LaidOutView laidOut = layout(view, options_.width, options_.height, metrics);
  const std::string width = number(laidOut.canvas.width);
  const std::string height = number(laidOut.canvas.height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  bool first = true;
  for (const auto& item : laidOut.items) {
    // Only the first item, and only a fill at the origin, is treated as the canvas background.
    const bool isCanvas = first && item.kind == PlacedItem::Kind::fill && item.frame.x == 0 && item.frame.y == 0;
    svg += element(item, isCanvas);
    first = false;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace SwiftUI
