/*
 * Tests keyed archiving of colours. Every kind of colour must round-trip, and every catalog colour
 * the factory makes must archive. Each colour space must write its platform keys, and fixture
 * archives in the platform layouts must read. Records with no colour must give null, a colour
 * space other than sRGB must fall back to the calibrated components, and a root of another class
 * must be refused. ColorRecord writes arbitrary keys under a chosen class to make records the
 * encoder never writes. RecordReader puts a decoding class named NSColor in the unarchiver's
 * place, which hands the raw coder to a test callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "Platform/AppKit/NSColor.hpp"
#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"

namespace {

using AppKit::NSColor;
using AppKit::NSColorPtr;
using Foundation::Data;
using Foundation::NSCoder;
using Foundation::NSKeyedArchiver;
using Foundation::NSKeyedUnarchiver;

// Archives the object as the root, passing true as the archiver's flag.
Data archive(const Foundation::NSSecureCoding& object) {
  return NSKeyedArchiver::archivedDataWithRootObject(object, true);
}

// Allows only NSColor's class. A record that decodes to no colour gives nullptr; a root of another
// class throws NSCoderError, as the last test shows.
NSColorPtr unarchive(const Data& data) {
  return NSKeyedUnarchiver::unarchivedObjectOfClass<NSColor>(NSColor::codingClass(), data);
}

// Reads a fixture from TESK_TEST_DATA/NSColorConvert. A file that cannot be opened fails the test
// through EXPECT and yields empty data, so the test continues.
Data fixture(const std::string& name) {
  std::ifstream in(std::string(TESK_TEST_DATA) + "/NSColorConvert/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Data(std::istreambuf_iterator<char>(in), {});
}

// A record with whatever keys a test writes (of class NSColor unless told), to make records this side
// never writes.
struct ColorRecord final : Foundation::NSSecureCoding {
  // Called with the archiver's coder when the record is encoded, so each test controls every key
  // written.
  std::function<void(NSCoder&)> write;
  // Held by reference, so the class passed in must outlive the record; the statics in later tests
  // satisfy this.
  const Foundation::NSCodingClass& codingClass;
  explicit ColorRecord(std::function<void(NSCoder&)> writer,
                       const Foundation::NSCodingClass& recordClass = NSColor::codingClass())
      : write(std::move(writer)), codingClass(recordClass) {}
  // The archiver records this class name for the root, so the unarchiver treats the record as an
  // NSColor, or as another class in the tests that pass one.
  const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass; }
  void encodeWithCoder(NSCoder& coder) const override { write(coder); }
};

// A string literal converts to string_view through strlen, so a trailing "\0" is dropped unless
// the view is built with an explicit length.
Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

// The archived record of the root, read back through a coder of our own.
struct RecordReader final : Foundation::NSSecureCoding {
  // One static class serves every call. Each call replaces initWithCoder with a closure over the
  // new callback, so only the latest callback runs. The initializer returns nullptr, so the
  // unarchived result itself is discarded.
  static const Foundation::NSCodingClass& reading(std::function<void(NSCoder&)> read) {
    // Named NSColor with NSColor and NSObject above it, so it matches the class of an archive
    // written for an NSColor.
    static Foundation::NSCodingClass record{"NSColor", {"NSColor", "NSObject"}, {}};
    record.initWithCoder = [read](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
      read(coder);
      return nullptr;
    };
    return record;
  }
  const Foundation::NSCodingClass& classForKeyedArchiver() const override { return NSColor::codingClass(); }
  void encodeWithCoder(NSCoder&) const override {}
};

// The reading class is the only class allowed. Unarchiving runs the callback on the root record's
// coder.
void readRecord(const Data& data, std::function<void(NSCoder&)> read) {
  (void)NSKeyedUnarchiver::unarchivedObjectOfClasses({std::array{&RecordReader::reading(std::move(read))}.data(), 1},
                                                     data);
}

std::string text(const std::optional<Data>& data) { return data ? std::string(data->begin(), data->end()) : "<none>"; }

TEST(NSColorCodingTest, RoundTripsEveryKindOfColour) {
  const NSColorPtr colors[] = {
      NSColor::colorWithSRGBRed(252 / 255.0, 40 / 255.0, 71 / 255.0, 1),
      NSColor::colorWithSRGBRed(1.0 / 3.0, 0.1, -0.0, 0.5),
      NSColor::colorWithCalibratedRed(1.2, -0.1, 0.5, 1),
      NSColor::colorWithCalibratedRed(0.3, 0.2, 0.1, 0.25),
      NSColor::colorWithDeviceRed(0, 0.1645, 0.21, 1),
      NSColor::colorWithCalibratedWhite(0.5, 0.75),
      NSColor::colorWithDeviceWhite(1, 1),
      // Components at the ends of the doubles: the smallest subnormal, the largest, infinities.
      NSColor::colorWithSRGBRed(std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::infinity(), 0.5),
      NSColor::colorWithDeviceWhite(std::numeric_limits<double>::min() / 3, std::numeric_limits<double>::infinity()),
      NSColor::blackColor(),
      NSColor::lightGrayColor(),
      NSColor::redColor(),
      NSColor::systemBlueColor(),
      NSColor::labelColor(),
      NSColor::catalogColor("Crayons", "Fern", NSColor::colorWithSRGBRed(113 / 255.0, 188 / 255.0, 120 / 255.0, 1)),
  };
  // Each colour must come back equal, and its componentColor must also match.
  for (const auto& color : colors) {
    SCOPED_TRACE(color->description());
    const auto back = unarchive(archive(*color));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *color);
    EXPECT_EQ(back->componentColor(), color->componentColor());
  }
  // Compares pointers: unarchiving a system colour must give back the system's shared object, not
  // a copy.
  EXPECT_EQ(unarchive(archive(*NSColor::systemRedColor())), NSColor::systemRedColor()) << "the system's own object";
}

TEST(NSColorCodingTest, EveryCatalogColourTheFactoryMakesArchives) {
  // Names the archive holds make colours that come back equal; others (a NUL, bytes that are not
  // UTF-8) make none.
  using namespace std::string_view_literals;
  struct Case {
    std::string_view list, name;
    bool made;
  };
  // "$null" and "$class" are strings the keyed-archive format uses itself, and they must still
  // work as names. The sv literals keep embedded NULs in the view, and each name with a NUL or
  // invalid UTF-8 must give no colour.
  const Case cases[] = {
      {"Crayons", "Fern", true},
      {"", "", true},
      {"Farben \u00E9\u00FC", "\U0001F3A8 Pinsel", true},
      {"$null", "$class", true},
      {"Crayons", "Fe\0rn"sv, false},
      {"Cray\0ons"sv, "Fern", false},
      {"Crayons", "\0"sv, false},
      {"Crayons", "F\xFFrn", false},
      {"\xC3", "Fern", false},
      {"Crayons", "\xED\xA0\x80", false},  // a surrogate
      {"Crayons", "\xC0\xAF", false},      // an overlong form
  };
  const auto fern = NSColor::colorWithSRGBRed(113 / 255.0, 188 / 255.0, 120 / 255.0, 1);
  for (const auto& [list, name, made] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(list)) + " " + testing::PrintToString(std::string(name)));
    const auto color = NSColor::catalogColor(list, name, fern);
    ASSERT_EQ(color != nullptr, made);
    if (!color) continue;
    const auto back = unarchive(archive(*color));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *color);
    EXPECT_EQ(back->componentColor(), *fern);
  }
}

// Each archived colour is inspected key by key through readRecord.
TEST(NSColorCodingTest, WritesThePlatformKeys) {
  readRecord(archive(*NSColor::colorWithSRGBRed(1, 0.5, 0.25, 1)), [](NSCoder& coder) {
    // sRGB is written as colour space 1. All four components go under NSComponents with no NUL,
    // alongside a custom colour space object.
    EXPECT_EQ(coder.decodeInt64ForKey("NSColorSpace"), 1);
    EXPECT_EQ(text(coder.decodeBytesForKey("NSComponents")), "1 0.5 0.25 1");  // alpha always, no NUL
    EXPECT_TRUE(coder.containsValueForKey("NSCustomColorSpace"));
  });
  readRecord(archive(*NSColor::colorWithCalibratedRed(1, 0.5, 0.25, 1)), [](NSCoder& coder) {
    EXPECT_EQ(coder.decodeInt64ForKey("NSColorSpace"), 1);
    // Calibrated RGB also uses space 1, but under NSRGB. The text ends in a NUL and leaves alpha
    // out when it is 1, and no custom space is written.
    EXPECT_EQ(text(coder.decodeBytesForKey("NSRGB")), std::string("1 0.5 0.25\0", 11));  // alpha 1 left out
    EXPECT_FALSE(coder.containsValueForKey("NSCustomColorSpace"));
  });
  // Device RGB is space 2. Negative zero is written as "0", and alpha 0.5 is kept because it is
  // not 1.
  readRecord(archive(*NSColor::colorWithDeviceRed(0, 0, -0.0, 0.5)), [](NSCoder& coder) {
    EXPECT_EQ(coder.decodeInt64ForKey("NSColorSpace"), 2);
    EXPECT_EQ(text(coder.decodeBytesForKey("NSRGB")), std::string("0 0 0 0.5\0", 10));
  });
  readRecord(archive(*NSColor::whiteColor()), [](NSCoder& coder) {
    // A grey is space 3 under NSWhite: "1" with alpha 1 left out and a NUL after.
    EXPECT_EQ(coder.decodeInt64ForKey("NSColorSpace"), 3);
    EXPECT_EQ(text(coder.decodeBytesForKey("NSWhite")), std::string("1\0", 2));
  });
  readRecord(archive(*NSColor::labelColor()), [](NSCoder& coder) {
    // A catalog colour is space 6, with both names and an NSColor fallback object.
    EXPECT_EQ(coder.decodeInt64ForKey("NSColorSpace"), 6);
    EXPECT_EQ(coder.decodeStringForKey("NSCatalogName"), "System");
    EXPECT_EQ(coder.decodeStringForKey("NSColorName"), "labelColor");
    EXPECT_TRUE(coder.containsValueForKey("NSColor"));
  });
}

// The fixtures cover both binary-plist and XML archives. Each must decode to a colour equal to the
// expected one.
TEST(NSColorCodingTest, ReadsArchivesInThePlatformLayouts) {
  struct Case {
    const char* file;
    NSColorPtr expected;
  };
  const Case cases[] = {
      {"device-rgb.bplist", NSColor::colorWithDeviceRed(0, 0.1645, 0.21, 1)},
      {"srgb.bplist", NSColor::colorWithSRGBRed(0.9882352941, 0.1568627451, 0.2784313725, 1)},
      {"calibrated-white.bplist", NSColor::colorWithCalibratedWhite(0.5, 0.25)},
      {"catalog.bplist", NSColor::systemBlueColor()},
      {"calibrated-rgb.xml", NSColor::colorWithCalibratedRed(1, 0.5, 0.25, 0.75)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.file);
    const auto color = unarchive(fixture(test.file));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(*color, *test.expected);
  }
}

// Each record is written under NSColor's class and must unarchive to nullptr without throwing.
TEST(NSColorCodingTest, RecordsWithoutAColourHereGiveNone) {
  struct Case {
    const char* label;
    std::function<void(NSCoder&)> write;
  };
  const Case cases[] = {
      {"no colour space", [](NSCoder& c) { c.encodeBytes(bytes("1 0 0"), "NSRGB"); }},
      {"CMYK",
       [](NSCoder& c) {
         // Space 5 with NSCMYK components still gives no colour here.
         c.encodeInt64(5, "NSColorSpace");
         c.encodeBytes(bytes("0 0 0 1"), "NSCMYK");
       }},
      {"pattern", [](NSCoder& c) { c.encodeInt64(10, "NSColorSpace"); }},
      {"no components", [](NSCoder& c) { c.encodeInt64(1, "NSColorSpace"); }},
      {"two components",
       [](NSCoder& c) {
         c.encodeInt64(2, "NSColorSpace");
         // This string literal loses its "\0" to strlen, so NSRGB holds only two components for an
         // RGB space.
         c.encodeBytes(bytes("0.5 0.5\0"), "NSRGB");
       }},
      {"five components",
       [](NSCoder& c) {
         c.encodeInt64(1, "NSColorSpace");
         c.encodeBytes(bytes("1 1 1 1 1"), "NSRGB");
       }},
      {"not numbers",
       [](NSCoder& c) {
         c.encodeInt64(1, "NSColorSpace");
         c.encodeBytes(bytes("red green blue"), "NSRGB");
       }},
      {"white with three",
       [](NSCoder& c) {
         // The white space reads NSWhite; three values there are too many.
         c.encodeInt64(3, "NSColorSpace");
         c.encodeBytes(bytes("1 1 1"), "NSWhite");
       }},
      {"unknown catalog entry without fallback",
       [](NSCoder& c) {
         // An unknown System catalog name with no NSColor fallback key leaves nothing to build a
         // colour from.
         c.encodeInt64(6, "NSColorSpace");
         c.encodeString("System", "NSCatalogName");
         c.encodeString("noSuchColor", "NSColorName");
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    EXPECT_EQ(unarchive(archive(ColorRecord(test.write))), nullptr);
  }
}

// The record holds both sRGB components (1 0 0 1) and calibrated NSRGB (0.9 0.1 0.1). Only a
// custom space with NSID 7 selects the sRGB ones. NSID 12 or no space selects NSRGB, with alpha 1
// because NSRGB gives three components.
TEST(NSColorCodingTest, AColourSpaceOtherThanSRGBFallsBackToTheCalibratedComponents) {
  // Static, so it outlives the ColorRecords that refer to it.
  static const Foundation::NSCodingClass colorSpace{"NSColorSpace", {"NSColorSpace", "NSObject"}, {}};
  const ColorRecord displayP3([](NSCoder& c) { c.encodeInt64(12, "NSID"); }, colorSpace);
  const ColorRecord sRGB([](NSCoder& c) { c.encodeInt64(7, "NSID"); }, colorSpace);
  // A nullptr space writes a null object for NSCustomColorSpace.
  auto record = [](const ColorRecord* space) {
    return ColorRecord([space](NSCoder& c) {
      c.encodeInt64(1, "NSColorSpace");
      c.encodeBytes(bytes("1 0 0 1"), "NSComponents");
      // The explicit length keeps the trailing NUL that the platform's NSRGB text carries.
      c.encodeBytes(bytes(std::string_view("0.9 0.1 0.1\0", 12)), "NSRGB");
      c.encodeObject(space, "NSCustomColorSpace");
    });
  };
  const auto p3 = unarchive(archive(record(&displayP3)));
  ASSERT_NE(p3, nullptr);
  EXPECT_EQ(*p3, *NSColor::colorWithCalibratedRed(0.9, 0.1, 0.1, 1));
  const auto srgb = unarchive(archive(record(&sRGB)));
  ASSERT_NE(srgb, nullptr);
  EXPECT_EQ(*srgb, *NSColor::colorWithSRGBRed(1, 0, 0, 1));
  const auto none = unarchive(archive(record(nullptr)));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(*none, *NSColor::colorWithCalibratedRed(0.9, 0.1, 0.1, 1));
}

// Another root class, NSString here, is not allowed and throws NSCoderError. A record of NSColor's
// class with no keys decodes to nullptr instead.
TEST(NSColorCodingTest, RefusesAnotherRootClass) {
  const ColorRecord notAColor([](NSCoder&) {});
  struct Other final : Foundation::NSSecureCoding {
    const Foundation::NSCodingClass& classForKeyedArchiver() const override {
      static const Foundation::NSCodingClass other{"NSString", {"NSString", "NSObject"}, {}};
      return other;
    }
    void encodeWithCoder(NSCoder&) const override {}
  };
  EXPECT_THROW((void)unarchive(archive(Other{})), Foundation::NSCoderError);
  EXPECT_EQ(unarchive(archive(notAColor)), nullptr);
}

}  // namespace
