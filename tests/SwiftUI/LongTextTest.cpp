// Texts of megabytes, as a schedule file can hold: each renderer draws them as it draws their first few
// hundred characters, and takes no more memory for them than a few copies of the text.

#include <gtest/gtest.h>

#include "Helpers/AllocationCounter.hpp"
#include "Platform/SwiftUI/SVGRenderer.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"

namespace {

using namespace SwiftUI;

View row(std::string name) {
  return HStack(VerticalAlignment::center, std::nullopt, {Text::verbatim(std::move(name)), Spacer(), Image::systemName("cube")})
      .font(Font::headline)
      .fontWeight(FontWeight::bold)
      .containerBackground(ShapeStyle::fill().tertiary(), ContainerBackgroundPlacement::widget);
}

struct Drawn {
  std::string picture;
  std::size_t allocated;
};

template <class Renderer>
Drawn drawn(const Renderer& renderer, const View& view) {
  const TestHelpers::AllocationCount count;
  std::string picture = renderer.render(view);
  return {std::move(picture), count.bytes()};
}

TEST(LongTextTest, ALongTextIsDrawnAsItsBeginningAtTheCostOfAShortOne) {
  // ASCII, wide characters, combining marks and bytes that are not UTF-8, over and over.
  const std::string pattern = "Europa Flyby \u6728\u661F e\u0301\u0301 \xff\x1b ";
  std::string longText;
  while (longText.size() < (std::size_t{1} << 20)) {
    longText += pattern;
  }
  const std::string beginning = longText.substr(0, 20 * pattern.size());
  const auto expectSameCost = [&](const auto& renderer) {
    const View longView = row(longText);
    const View shortView = row(beginning);
    const Drawn fromLong = drawn(renderer, longView);
    const Drawn fromShort = drawn(renderer, shortView);
    EXPECT_EQ(fromLong.picture, fromShort.picture);
    // A few copies of the text at most, not a string or a cell per character.
    EXPECT_LE(fromLong.allocated, fromShort.allocated + 4 * longText.size()) << "short: " << fromShort.allocated;
  };
  expectSameCost(TextRenderer({.width = 44}));
  expectSameCost(SVGRenderer({}));
}

}  // namespace
