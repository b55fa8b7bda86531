/*
 * Tests that removeExtension keeps everything before the first '.', and that extractFileName
 * applies it to the last component of a file URL, returning nullopt for no URL.
 */
#include <gtest/gtest.h>

#include "Support/FileName.hpp"

namespace {

TEST(FileNameTest, CutsAtTheFirstPoint) {
  struct Case {
    const char* from;
    const char* expected;
  };
  // A name with several points is cut at the first, a leading point leaves nothing, no point
  // leaves the name whole, and non-ASCII bytes are kept.
  for (const auto& test : {Case{"trace.trc", "trace"}, Case{"a.b.c", "a"}, Case{".hidden", ""},
                           Case{"README", "README"}, Case{"", ""}, Case{"münze.µV", "münze"}}) {
    SCOPED_TRACE(test.from);
    EXPECT_EQ(Support::removeExtension(test.from), test.expected);
  }
}

TEST(FileNameTest, ExtractsTheNameOfAFileURL) {
  // Points in directory names such as archive.d do not count; only the last component is cut.
  EXPECT_EQ(Support::extractFileName(Foundation::URL::fileURL("/data/run 3/shot7.raw.trc")), "shot7");
  EXPECT_EQ(Support::extractFileName(Foundation::URL::fileURL("/data/archive.d/notes")), "notes");
  EXPECT_EQ(Support::extractFileName(std::nullopt), std::nullopt);
}

}  // namespace
