#include "Platform/Foundation/Files/NSMutableData.hpp"

#include <gtest/gtest.h>

namespace {

using Foundation::Data;
using Foundation::dataFromString;
using Foundation::NSMutableData;
using Foundation::NSRange;

constexpr auto notFound = static_cast<Foundation::NSUInteger>(Foundation::NSNotFound);

TEST(NSMutableDataTest, RangeOfDataFindsTheFirstOccurrenceWhollyInsideTheRange) {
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
  EXPECT_THROW((void)data.rangeOfData(dataFromString("a"), {}, {4, 5}), std::out_of_range);
}

TEST(NSMutableDataTest, EditsSubdataAndLength) {
  NSMutableData data;
  data.appendData(dataFromString("line\nrest"));
  EXPECT_EQ(data.subdataWithRange({5, 4}), dataFromString("rest"));
  data.replaceBytesInRange({0, 5}, nullptr, 0);
  EXPECT_EQ(data.data(), dataFromString("rest"));
  const Data replacement = dataFromString("XY");
  data.replaceBytesInRange({1, 2}, replacement.data(), replacement.size());
  EXPECT_EQ(data.data(), dataFromString("rXYt"));
  data.setLength(2);
  EXPECT_EQ(data.length(), 2u);
  data.setLength(0);
  EXPECT_TRUE(data.data().empty());
}

}  // namespace
