#include "Platform/AppKit/NSFont.hpp"

#include <utility>

namespace AppKit {

namespace {
// The name the platform reports for its system font.
constexpr const char* systemFontName = ".AppleSystemUIFont";
}  // namespace

NSFont::NSFont(std::string fontName, double pointSize, NSFontWeight weight)
    : fontName_(std::move(fontName)), pointSize_(pointSize), weight_(weight) {}

NSFontPtr NSFont::systemFontOfSize(double fontSize) { return systemFontOfSize(fontSize, NSFontWeightRegular); }

NSFontPtr NSFont::systemFontOfSize(double fontSize, NSFontWeight weight) {
  return std::make_shared<const NSFont>(systemFontName, fontSize, weight);
}

}  // namespace AppKit
