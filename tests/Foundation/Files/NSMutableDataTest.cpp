/*
 * Checks the mutable byte buffer's search and editing. rangeOfData finds only matches lying wholly
 * inside the given range, gives {NSNotFound, 0} when there is none, and throws std::out_of_range
 * for a range past the end. Replace and append edits may take their source from the buffer itself;
 * the result must match copying the source bytes before the edit, both when the buffer has spare
 * room and when it must move.
 */
#include "Platform/Foundation/Files/NSMutableData.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Foundation::Data;
using Foundation::dataFromString;
using Foundation::NSMutableData;
using Foundation::NSRange;

// The not-found location is compared as NSUInteger, the type of NSRange's fields.
constexpr auto notFound = static_cast<Foundation::NSUInteger>(Foundation::NSNotFound);

TEST(NSMutableDataTest, RangeOfDataFindsTheFirstOccurrenceWhollyInsideTheRange) {
  // The constructor's argument is a starting capacity; the data itself stays empty until the
  // append.
  NSMutableData data(16);
  data.appendData(dataFromString("ab\r\ncd\r\n"));
  struct Case {
    const char* needle;
    NSRange range;
    NSRange expected;
  };
  const Case cases[] = {
      {"\r\n", {0, 8}, {2, 2}},         {"\r\n", {3, 5}, {6, 2}},     {"\r\n", {0, 3}, {notFound, 0}},
      {"\n", {0, 8}, {3, 1}},           {"x", {0, 8}, {notFound, 0}}, {"", {0, 8}, {notFound, 0}},
      {"ab\r\ncd\r\nx", {0, 8}, {notFound, 0}},
  };
  for (const auto& [needle, range, expected] : cases) {
    SCOPED_TRACE(needle);
    EXPECT_EQ(data.rangeOfData(dataFromString(needle), {}, range), expected);
  }
  // Range {4, 5} ends at 9, past the eight-byte length, so it throws instead of being clipped.
  EXPECT_THROW((void)data.rangeOfData(dataFromString("a"), {}, {4, 5}), std::out_of_range);
}

TEST(NSMutableDataTest, EditsSubdataAndLength) {
  NSMutableData data;
  data.appendData(dataFromString("line\nrest"));
  EXPECT_EQ(data.subdataWithRange({5, 4}), dataFromString("rest"));
  // Replacing {0, 5} with nothing deletes "line\n"; a null source is allowed when the length is 0.
  data.replaceBytesInRange({0, 5}, nullptr, 0);
  EXPECT_EQ(data.data(), dataFromString("rest"));
  const Data replacement = dataFromString("XY");
  // "rest" with bytes 1 to 2 ("es") replaced by "XY" becomes "rXYt".
  data.replaceBytesInRange({1, 2}, replacement.data(), replacement.size());
  EXPECT_EQ(data.data(), dataFromString("rXYt"));
  data.setLength(2);
  EXPECT_EQ(data.length(), 2u);
  data.setLength(0);
  EXPECT_TRUE(data.data().empty());
}

TEST(NSMutableDataTest, EditsTakeTheirOwnBytesAsTheyWereBeforeTheEdit) {
  // Each edit of "abcdef" takes bytes of the buffer itself, with room to spare or with none (so that
  // the buffer moves).
  struct Case {
    const char* name;
    std::function<void(NSMutableData&)> edit;
    const char* expected;
  };
  const Case cases[] = {
      {"{0,1} by all six", [](NSMutableData& d) { d.replaceBytesInRange({0, 1}, d.bytes(), 6); }, "abcdefbcdef"},
      {"{2,2} by all six", [](NSMutableData& d) { d.replaceBytesInRange({2, 2}, d.bytes(), 6); }, "ababcdefef"},
      {"{1,4} by the first three", [](NSMutableData& d) { d.replaceBytesInRange({1, 4}, d.bytes(), 3); }, "aabcf"},
      {"{0,4} by the last two", [](NSMutableData& d) { d.replaceBytesInRange({0, 4}, d.bytes() + 4, 2); }, "efef"},
      {"{6,0} by all six", [](NSMutableData& d) { d.replaceBytesInRange({6, 0}, d.bytes(), 6); }, "abcdefabcdef"},
      {"{0,6} by the middle two", [](NSMutableData& d) { d.replaceBytesInRange({0, 6}, d.bytes() + 2, 2); }, "cd"},
      {"append all six", [](NSMutableData& d) { d.appendData(d.span()); }, "abcdefabcdef"},
      {"append the last three", [](NSMutableData& d) { d.appendData(d.span().subspan(3)); }, "abcdefdef"},
  };
  // A capacity of 6 leaves no room, so growing edits reallocate while the source still points into
  // the old buffer; 64 grows in place, where shifting bytes can overwrite the source.
  for (const Foundation::NSUInteger capacity : {6, 64}) {
    for (const auto& [name, edit, expected] : cases) {
      SCOPED_TRACE(std::string(name) + ", room for " + std::to_string(capacity));
      NSMutableData data(capacity);
      data.appendData(dataFromString("abcdef"));
      edit(data);
      EXPECT_EQ(std::string(data.data().begin(), data.data().end()), expected);
    }
  }
}

}  // namespace
