/*
 * Checks that a bundle reads the property list named Info.plist in its folder, in XML or binary
 * form, into a flat dictionary of scalar values. Keys whose values are arrays come back as
 * OtherValue, and a missing, malformed or non-dictionary file gives no dictionary at all. A file
 * nested tens of thousands of levels deep must be refused while being read on a half-megabyte
 * stack. The two deep-file builders and the small-stack runner exist only to make that last case.
 */
#include "Platform/Foundation/Files/Bundle.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "Helpers/TemporaryDirectory.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

namespace {

using Foundation::Bundle;

// The dictionary holds one value of each scalar type plus one array, so every kind of InfoValue is
// checked once.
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
  // An array keeps no contents here: any non-scalar value compares equal to an empty OtherValue.
  EXPECT_EQ(bundle.object("List"), Bundle::InfoValue(Bundle::OtherValue{}));
  EXPECT_FALSE(bundle.object("Missing").has_value());
  // Five entries, not four: the array still counts as a key even though its value is opaque.
  EXPECT_EQ(bundle.infoDictionary()->size(), 5U);
}

TEST(BundleTest, MissingOrMalformedInfoGivesNoDictionary) {
  // The cases are an empty file, a truncated document, a plist whose root is an array rather than
  // a dictionary, and non-plist bytes. Each one must give neither a dictionary nor any single key.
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
    EXPECT_FALSE(bundle.object("TeskAppGroup").has_value());
  }
  // A folder with no Info.plist at all behaves like one whose file cannot be read.
  const TestHelpers::TemporaryDirectory empty;
  EXPECT_FALSE(Bundle(Foundation::URL::fileURL(empty.path().string())).infoDictionary().has_value());
}

// As the property-list decoder reads them: integers above 2^63-1 are unsigned, in either form.
TEST(BundleTest, ReadsIntegersFrom2To63AsUnsigned) {
  // Both values are above 2^63-1, so they fit only as unsigned; -1 checks that a negative stays
  // signed.
  constexpr std::uint64_t largest = ~std::uint64_t{0};
  constexpr std::uint64_t twoTo63 = std::uint64_t{1} << 63;
  const std::string xml = "<plist version=\"1.0\"><dict><key>Largest</key><integer>18446744073709551615</integer>"
                          "<key>Half</key><integer>9223372036854775808</integer><key>Minus</key><integer>-1</integer>"
                          "</dict></plist>";
  const Foundation::Data binary = Foundation::PropertyListEncoder::write(Foundation::CodingValue::dictionary(
      {{"Largest", Foundation::CodingValue::unsignedInteger(largest)},
       {"Half", Foundation::CodingValue::unsignedInteger(twoTo63)},
       {"Minus", Foundation::CodingValue::integer(-1)}}));
  // The encoder's binary output is copied into a std::string so the same write helper can store
  // either form.
  for (const auto& [form, content] : {std::pair{"XML", xml}, std::pair{"binary", std::string(binary.begin(), binary.end())}}) {
    SCOPED_TRACE(form);
    const TestHelpers::TemporaryDirectory folder;
    folder.write("Info.plist", content);
    const Bundle bundle(Foundation::URL::fileURL(folder.path().string()));
    EXPECT_EQ(bundle.object("Largest"), Bundle::InfoValue(largest));
    EXPECT_EQ(bundle.object("Half"), Bundle::InfoValue(twoTo63));
    EXPECT_EQ(bundle.object("Minus"), Bundle::InfoValue(std::int64_t{-1}));
  }
}

// A dictionary holding the group and, under "deep", arrays nested `depth` levels, as XML.
std::string deepXMLInfo(std::size_t depth) {
  // At depth 3 the value of "deep" is <array><array><array></array></array></array>, an array
  // whose innermost level is empty.
  std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>TeskAppGroup</key><string>g</string><key>deep</key>";
  for (std::size_t level = 0; level < depth; ++level) text += "<array>";
  for (std::size_t level = 0; level < depth; ++level) text += "</array>";
  return text + "</dict></plist>";
}

// The same dictionary as a binary property list: objects 0 to 3 are the dictionary and its three texts,
// object 4 + k the array at level k, each holding the next.
std::string deepBinaryInfo(std::size_t depth) {
  // Objects are appended one after another and each start position is recorded in offsets, which
  // later becomes the offset table.
  std::string bytes = "bplist00";
  std::vector<std::uint32_t> offsets;
  // Writes the low width bytes of value, most significant first; for example, big(5, 2) appends
  // 0x00 0x05.
  const auto big = [&bytes](std::uint64_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  };
  const auto object = [&](std::string_view body) {
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    bytes += body;
  };
  // The dictionary's key and value references are two bytes wide, matching the reference width
  // declared in the trailer.
  object(std::string("\xD2\x00\x01\x00\x02\x00\x03\x00\x04", 9));
  object("\x5CTeskAppGroup");
  object("\x54" "deep");
  object("\x51g");
  // Level k is object 4 + k and refers to object 5 + k, the next level; only the last level is
  // empty. At 65,000 levels the highest index is 65,003, which still fits in two bytes.
  for (std::size_t level = 0; level < depth; ++level) {
    offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
    if (level + 1 == depth) {
      bytes += '\xA0';
    } else {
      bytes += '\xA1';
      big(5 + level, 2);
    }
  }
  // The trailer follows the offset table. It holds six padding bytes, then widths matching the
  // 4-byte offsets and 2-byte references written above, then the object count, the top object 0
  // and the table's position, each as eight bytes.
  const std::uint64_t tableOffset = bytes.size();
  for (const auto offset : offsets) big(offset, 4);
  bytes += std::string(6, '\0');
  bytes += "\x04\x02";
  big(offsets.size(), 8);
  big(0, 8);
  big(tableOffset, 8);
  return bytes;
}

// Runs `work` on a thread with half a megabyte of stack, as small as a secondary thread's on the
// desktop platform, where the host may read the bundle.
void onASmallStack(const std::function<void()>& work) {
  // 512 * 1024 = 524,288 bytes are requested for the new thread's stack.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 512 * 1024);
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer pthread_create needs; the
  // std::function comes back through the void* argument.
  const auto trampoline = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  // pthread_create takes a non-const void*, hence the const_cast; work is only called, never
  // changed.
  ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&work)), 0);
  // Joining before returning keeps work and any references it captured alive for the whole run on
  // the other thread.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST(BundleTest, RefusesAnInfoNestedTooDeeplyBeforeReadingIt) {
  // Sizes: 65,000 levels of XML is 15 bytes each, about 975,000 bytes in all; the binary form is
  // about 7 bytes a level. Both stay under the one-megabyte bound asserted below.
  const std::pair<std::string, std::string> cases[] = {
      {"XML, 65,000 levels", deepXMLInfo(65000)},
      {"binary, 65,000 levels", deepBinaryInfo(65000)},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    ASSERT_LE(content.size(), 1024U * 1024U);
    const TestHelpers::TemporaryDirectory folder;
    folder.write("Info.plist", content);
    std::optional<Bundle::InfoDictionary> dictionary;
    // The Bundle is built and read inside the thread, so all of its parsing runs on the small
    // stack; the result is copied out before the thread ends.
    onASmallStack([&] { dictionary = Bundle(Foundation::URL::fileURL(folder.path().string())).infoDictionary(); });
    EXPECT_FALSE(dictionary.has_value());
  }
  // Shallow nesting in either form is an information dictionary as any other.
  for (const auto& content : {deepXMLInfo(20), deepBinaryInfo(20)}) {
    const TestHelpers::TemporaryDirectory folder;
    folder.write("Info.plist", content);
    const Bundle bundle(Foundation::URL::fileURL(folder.path().string()));
    EXPECT_EQ(bundle.object("TeskAppGroup"), Bundle::InfoValue(std::string("g")));
    EXPECT_EQ(bundle.object("deep"), Bundle::InfoValue(Bundle::OtherValue{}));
  }
}

TEST(BundleTest, MainIsTheExecutablesFolder) {
  // Bundle::main() is built from the test executable's location, which the test expects to be a
  // folder named tests.
  const auto& folder = Bundle::main().bundleURL().path();
  EXPECT_TRUE(folder.ends_with("/tests")) << folder;
}

}  // namespace
