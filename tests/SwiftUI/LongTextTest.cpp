// Texts of megabytes, as a schedule file can hold: each renderer draws them as it draws their first few
// hundred characters, and takes no more memory for them than a few copies of the text.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Platform/SwiftUI/SVGRenderer.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocated{0};  // bytes

}  // namespace

// Counts what the program allocates while counting is on. The replacements below pair malloc with free,
// which GCC cannot see through once it inlines them into code that calls new and delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    allocated.fetch_add(size, std::memory_order_relaxed);
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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
  allocated = 0;
  counting = true;
  std::string picture = renderer.render(view);
  counting = false;
  return {std::move(picture), allocated.load()};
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
