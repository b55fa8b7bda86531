/*
 * Tests how Bundle reads the Info.plist in the folder that a file URL names. Strings, integers,
 * booleans and reals come back as matching InfoValue alternatives, and any other value comes back
 * as OtherValue. A missing, empty or malformed file gives no dictionary, as does one whose root is
 * not a dictionary. The main bundle is checked to be the folder of the running test executable.
 */
#include "Platform/Foundation/Bundle.hpp"

#include <gtest/gtest.h>

#include "Helpers/TemporaryDirectory.hpp"

namespace {

using Foundation::Bundle;

// Five entries, one of each supported kind plus an array that has no typed form of its own.
constexpr std::string_view xmlInfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>TeskAppGroup</key><string>group.org.tesk</string>
  <key>Count</key><integer>7</integer>
  <key>Enabled</key><true/>
  <key>Ratio</key><real>0.5</real>
  <key>List</key><array><string>x</string></array>
</dict>
</plist>
)";

TEST(BundleTest, ReadsTheInformationDictionaryBesideTheExecutable) {
  const TestHelpers::TemporaryDirectory folder;
  folder.write("Info.plist", xmlInfo);
  const Bundle bundle(Foundation::URL::fileURL(folder.path().string()));
  EXPECT_EQ(bundle.object("TeskAppGroup"), Bundle::InfoValue(std::string("group.org.tesk")));
  EXPECT_EQ(bundle.object("Count"), Bundle::InfoValue(std::int64_t{7}));
  EXPECT_EQ(bundle.object("Enabled"), Bundle::InfoValue(true));
  EXPECT_EQ(bundle.object("Ratio"), Bundle::InfoValue(0.5));
  // The array's contents are not kept; it compares equal to an empty OtherValue.
  EXPECT_EQ(bundle.object("List"), Bundle::InfoValue(Bundle::OtherValue{}));
  EXPECT_FALSE(bundle.object("Missing").has_value());
  // The array still counts toward the dictionary's size.
  EXPECT_EQ(bundle.infoDictionary()->size(), 5U);
}

TEST(BundleTest, MissingOrMalformedInfoGivesNoDictionary) {
  // In order: an empty file, unterminated XML, a property list whose root is an array, and
  // non-text bytes.
  const std::string_view bad[] = {
      "",
      "<plist><dict><key>TeskAppGroup</key><string>unterminated",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>",
      "\x00\x01\x02 not a plist",
  };
  for (const auto content : bad) {
    SCOPED_TRACE(std::string(content));
    const TestHelpers::TemporaryDirectory folder;
    folder.write("Info.plist", content);
    const Bundle bundle(Foundation::URL::fileURL(folder.path().string()));
    EXPECT_FALSE(bundle.infoDictionary().has_value());
    // Without a dictionary, every key lookup is empty, including one the good file defines.
    EXPECT_FALSE(bundle.object("TeskAppGroup").has_value());
  }
  const TestHelpers::TemporaryDirectory empty;
  // A folder with no Info.plist at all behaves like a malformed one.
  EXPECT_FALSE(Bundle(Foundation::URL::fileURL(empty.path().string())).infoDictionary().has_value());
}

TEST(BundleTest, MainIsTheExecutablesFolder) {
  const auto& folder = Bundle::main().bundleURL().path();
  // The test executable is expected to run from a folder named "tests".
  EXPECT_TRUE(folder.ends_with("/tests")) << folder;
}

}  // namespace
