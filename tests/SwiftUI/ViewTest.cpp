/*
 * Builds a small view tree and reads it back through View's accessors. It checks that a stack
 * keeps its alignment, its optional spacing and its children in order. It also checks that each
 * modifier call appends to the modified view's own list and not to its children's, and that
 * AnyView wraps its argument as a single child.
 */
#include "Platform/SwiftUI/View.hpp"

#include <gtest/gtest.h>

namespace {

using namespace SwiftUI;

TEST(ViewTest, BuildersKeepTheirContentAndModifiersInOrder) {
  const View row = HStack(VerticalAlignment::bottom, 4, {Text::verbatim("a"), Spacer(), Image::systemName("cube")})
                       .font(Font::headline)
                       .fontWeight(FontWeight::bold)
                       .foregroundStyle(ShapeStyle::accentColor());
  EXPECT_EQ(row.kind(), View::Kind::hStack);
  EXPECT_EQ(row.verticalAlignment(), VerticalAlignment::bottom);
  EXPECT_EQ(row.spacing(), 4.0);
  ASSERT_EQ(row.children().size(), 3U);
  EXPECT_EQ(row.children()[0].kind(), View::Kind::text);
  EXPECT_EQ(row.children()[0].content(), "a");
  EXPECT_EQ(row.children()[1].kind(), View::Kind::spacer);
  EXPECT_EQ(row.children()[2].content(), "cube");
  const std::vector<Modifier> expected{FontModifier{Font::headline}, FontWeightModifier{FontWeight::bold},
                                       ForegroundStyleModifier{ShapeStyle::accentColor()}};
  EXPECT_EQ(row.modifiers(), expected);
  EXPECT_TRUE(row.children()[0].modifiers().empty());

  const View stack = VStack(HorizontalAlignment::leading, std::nullopt, {row});
  EXPECT_EQ(stack.horizontalAlignment(), HorizontalAlignment::leading);
  // VStack given std::nullopt keeps no spacing at all rather than a default number.
  EXPECT_FALSE(stack.spacing().has_value());

  const View erased = AnyView(stack.padding().background());
  EXPECT_EQ(erased.kind(), View::Kind::anyView);
  ASSERT_EQ(erased.children().size(), 1U);
  // padding and then background appear in call order on the wrapped stack, not on the AnyView
  // itself.
  EXPECT_EQ(erased.children()[0].modifiers(), (std::vector<Modifier>{PaddingModifier{}, BackgroundModifier{}}));
}

}  // namespace
