/*
 * Tests how NSColor factories store components, compare colours, hand out shared class and catalog
 * colours, and report or refuse components. Factories return NSColorPtr values. The tests
 * dereference them to compare colours by value, and compare the pointers themselves to check
 * object identity. Component reads on a catalog colour come from the colour it resolves to.
 * Reading a component of a space the colour does not use throws std::logic_error.
 */
#include "Platform/AppKit/NSColor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using AppKit::NSColor;
using AppKit::NSColorPtr;
using Space = NSColor::ColorSpace;

TEST(NSColorTest, KeepsComponentsUnchanged) {
  // The red value must equal the exact double that 252/255 gives, so the factory stores its
  // argument as given, with no rounding to 8-bit steps.
  const auto srgb = NSColor::colorWithSRGBRed(252 / 255.0, 40 / 255.0, 71 / 255.0, 0.5);
  EXPECT_EQ(srgb->colorSpace(), Space::sRGB);
  EXPECT_EQ(srgb->redComponent(), 0.9882352941176471);
  EXPECT_EQ(srgb->greenComponent(), 40 / 255.0);
  EXPECT_EQ(srgb->blueComponent(), 71 / 255.0);
  EXPECT_EQ(srgb->alphaComponent(), 0.5);
  EXPECT_EQ(srgb->numberOfComponents(), 4U);

  const auto custom = NSColor::colorWithCalibratedRed(1.2, -0.1, 0.5, 2.5);  // never clamped
  EXPECT_EQ(custom->colorSpace(), Space::calibratedRGB);
  EXPECT_EQ(custom->redComponent(), 1.2);
  EXPECT_EQ(custom->greenComponent(), -0.1);
  EXPECT_EQ(custom->alphaComponent(), 2.5);

  const auto white = NSColor::colorWithCalibratedWhite(0.25, 0.75);
  EXPECT_EQ(white->whiteComponent(), 0.25);
  EXPECT_EQ(white->alphaComponent(), 0.75);
  EXPECT_EQ(white->numberOfComponents(), 2U);
}

TEST(NSColorTest, EqualityNeedsTheSameSpaceAndComponents) {
  EXPECT_EQ(*NSColor::colorWithSRGBRed(0.1, 0.2, 0.3, 1), *NSColor::colorWithSRGBRed(0.1, 0.2, 0.3, 1));
  EXPECT_NE(*NSColor::colorWithSRGBRed(0.1, 0.2, 0.3, 1), *NSColor::colorWithSRGBRed(0.1, 0.2, 0.3, 0.9));
  EXPECT_NE(*NSColor::colorWithSRGBRed(0.1, 0.2, 0.3, 1), *NSColor::colorWithCalibratedRed(0.1, 0.2, 0.3, 1));
  EXPECT_NE(*NSColor::colorWithCalibratedRed(1, 0, 0, 1), *NSColor::colorWithDeviceRed(1, 0, 0, 1));
  // blackColor is the calibrated white colour (0, 1), so it never equals an sRGB black that looks
  // the same.
  EXPECT_NE(*NSColor::blackColor(), *NSColor::colorWithSRGBRed(0, 0, 0, 1));
  EXPECT_NE(*NSColor::colorWithCalibratedWhite(1, 1), *NSColor::colorWithDeviceWhite(1, 1));
  // Components are compared with ==, so a NaN component makes a colour unequal even to an
  // identical copy of itself.
  EXPECT_NE(*NSColor::colorWithSRGBRed(NAN, 0, 0, 1), *NSColor::colorWithSRGBRed(NAN, 0, 0, 1));
  // A catalog colour is equal to its entry, not to the colour it resolves to.
  EXPECT_EQ(*NSColor::systemBlueColor(), *NSColor::colorWithCatalogName("System", "systemBlueColor"));
  // componentColor returns the resolved sRGB colour, whose space differs from that of the catalog
  // entry.
  EXPECT_NE(*NSColor::systemBlueColor(), NSColor::systemBlueColor()->componentColor());
  EXPECT_NE(*NSColor::systemRedColor(), *NSColor::redColor());
}

TEST(NSColorTest, ClassColoursHaveTheDocumentedValues) {
  struct Case {
    NSColorPtr (*color)();
    Space space;
    std::array<double, 4> components;
  };
  const Case cases[] = {
      {NSColor::blackColor, Space::calibratedWhite, {0, 1}},
      {NSColor::darkGrayColor, Space::calibratedWhite, {1.0 / 3.0, 1}},
      {NSColor::grayColor, Space::calibratedWhite, {0.5, 1}},
      {NSColor::lightGrayColor, Space::calibratedWhite, {2.0 / 3.0, 1}},
      {NSColor::whiteColor, Space::calibratedWhite, {1, 1}},
      {NSColor::redColor, Space::sRGB, {1, 0, 0, 1}},
      {NSColor::greenColor, Space::sRGB, {0, 1, 0, 1}},
      {NSColor::blueColor, Space::sRGB, {0, 0, 1, 1}},
      {NSColor::systemBlueColor, Space::sRGB, {0, 122 / 255.0, 1, 1}},
      {NSColor::systemGreenColor, Space::sRGB, {40 / 255.0, 205 / 255.0, 65 / 255.0, 1}},
      {NSColor::systemYellowColor, Space::sRGB, {1, 204 / 255.0, 0, 1}},
      {NSColor::systemOrangeColor, Space::sRGB, {1, 149 / 255.0, 0, 1}},
      {NSColor::systemRedColor, Space::sRGB, {1, 59 / 255.0, 48 / 255.0, 1}},
      {NSColor::labelColor, Space::calibratedWhite, {0, 0.85}},
  };
  for (const auto& test : cases) {
    const NSColorPtr color = test.color();
    SCOPED_TRACE(color->description());
    // This compares the pointers, not the colours, so it checks that each class accessor hands out
    // one shared object.
    EXPECT_EQ(color, test.color()) << "the same shared object on every call";
    const NSColor& shown = color->componentColor();
    EXPECT_EQ(shown.colorSpace(), test.space);
    // The loop bound is the resolved colour's own component count, so white cases check only two
    // entries of the array.
    for (std::size_t index = 0; index < shown.numberOfComponents(); ++index)
      EXPECT_EQ(shown.component(index), test.components[index]) << index;
  }
}

TEST(NSColorTest, SystemColoursAreCatalogEntries) {
  const auto label = NSColor::labelColor();
  EXPECT_TRUE(label->isCatalogColor());
  EXPECT_EQ(label->catalogNameComponent(), "System");
  EXPECT_EQ(label->colorNameComponent(), "labelColor");
  // Alpha is read from the resolved colour, white 0 with alpha 0.85. That colour has no RGB
  // components, which is why blueComponent on labelColor throws further down.
  EXPECT_EQ(label->alphaComponent(), 0.85);
  EXPECT_EQ(NSColor::systemOrangeColor()->colorNameComponent(), "systemOrangeColor");
  EXPECT_EQ(NSColor::systemGreenColor()->greenComponent(), 205 / 255.0);
  // A lookup by catalog and name yields the same shared object as the class accessor.
  EXPECT_EQ(NSColor::colorWithCatalogName("System", "systemRedColor"), NSColor::systemRedColor());
  // An unknown colour name or an unknown catalog gives nullptr, not an exception.
  EXPECT_EQ(NSColor::colorWithCatalogName("System", "noSuchColor"), nullptr);
  EXPECT_EQ(NSColor::colorWithCatalogName("Crayons", "labelColor"), nullptr);
}

TEST(NSColorTest, AskingForAComponentOfAnotherSpaceThrows) {
  EXPECT_THROW((void)NSColor::blackColor()->redComponent(), std::logic_error);
  EXPECT_THROW((void)NSColor::redColor()->whiteComponent(), std::logic_error);
  EXPECT_THROW((void)NSColor::redColor()->catalogNameComponent(), std::logic_error);
  EXPECT_THROW((void)NSColor::labelColor()->blueComponent(), std::logic_error);
}

TEST(NSColorTest, NamedColoursAreNotFoundOnLinux) {
  EXPECT_EQ(NSColor::named("Crayola 1 Scarlet"), nullptr);
  EXPECT_EQ(NSColor::named(""), nullptr);
}

TEST(NSColorTest, DescribesSpaceAndComponents) {
  // The text is the space's name, the word colorspace, then each component in its shortest form.
  // Catalog colours print their catalog and name instead.
  EXPECT_EQ(NSColor::redColor()->description(), "sRGB IEC61966-2.1 colorspace 1 0 0 1");
  EXPECT_EQ(NSColor::whiteColor()->description(), "Generic Gray Gamma 2.2 Profile colorspace 1 1");
  EXPECT_EQ(NSColor::systemBlueColor()->description(), "Catalog color: System systemBlueColor");
}

}  // namespace
