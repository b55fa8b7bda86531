/*
 * Tests of the default FileManager through environment variables set for the life of each
 * ScopedEnvironment. containerURL places a group's folder under XDG_DATA_HOME/group-containers,
 * falls back to HOME/.local/share when that is unset or relative, gives none without either, and
 * refuses identifiers that are not one plain name. fileExists holds for files and folders, while
 * contents gives bytes only for regular files and none for folders, missing paths, a NUL path or a
 * named pipe.
 */
#include "Platform/Foundation/FileManager.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Helpers/ScopedEnvironment.hpp"
#include "Helpers/TemporaryDirectory.hpp"

namespace {

using Foundation::FileManager;
using TestHelpers::ScopedEnvironment;

// The shared default manager; every test reads through it.
const FileManager& files() { return FileManager::defaultManager(); }

TEST(FileManagerTest, ContainersLieUnderTheDataHome) {
  {
    const ScopedEnvironment data("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(files().containerURL("group.org.tesk")->path(), "/srv/data/group-containers/group.org.tesk");
  }
  const ScopedEnvironment home("HOME", "/home/ada");
  // Both an unset and a relative XDG_DATA_HOME count as unusable, so both fall back to HOME.
  for (const std::optional<std::string>& unusable : {std::optional<std::string>(), std::optional<std::string>("relative/data")}) {
    const ScopedEnvironment data("XDG_DATA_HOME", unusable);
    EXPECT_EQ(files().containerURL("g")->path(), "/home/ada/.local/share/group-containers/g");
  }
  // With neither variable set there is no base folder, so no URL.
  const ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
  const ScopedEnvironment noHome("HOME", std::nullopt);
  EXPECT_FALSE(files().containerURL("g").has_value());
}

TEST(FileManagerTest, UnsafeGroupIdentifiersHaveNoContainer) {
  const ScopedEnvironment data("XDG_DATA_HOME", "/srv/data");
  // Empty, ".", "..", names with "/" or ".." paths, and a 7-byte view holding a NUL are all
  // refused.
  for (const std::string_view identifier : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                            std::string_view("../etc"), std::string_view("a/b"), std::string_view("/"),
                                            std::string_view("group\0x", 7)}) {
    SCOPED_TRACE(std::string(identifier));
    EXPECT_FALSE(files().containerURL(identifier).has_value());
  }
  EXPECT_TRUE(files().containerURL("..hidden").has_value());  // a name, not the parent folder
}

TEST(FileManagerTest, ReadsRegularFilesOnly) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("a/file.json", "{\"x\":1}");
  const auto empty = folder.write("empty", "");
  EXPECT_TRUE(files().fileExists(file.string()));
  EXPECT_TRUE(files().fileExists((folder.path() / "a").string()));
  EXPECT_FALSE(files().fileExists((folder.path() / "missing").string()));
  EXPECT_EQ(files().contents(file.string()), Foundation::dataFromString("{\"x\":1}"));
  // An empty regular file gives empty data, not nothing.
  EXPECT_EQ(files().contents(empty.string()), Foundation::Data());
  EXPECT_FALSE(files().contents((folder.path() / "a").string()).has_value());
  EXPECT_FALSE(files().contents((folder.path() / "missing").string()).has_value());
  // A one-byte path holding only a NUL.
  EXPECT_FALSE(files().contents(std::string_view("\0", 1)).has_value());
  const auto fifo = folder.path() / "fifo";
  // A named pipe with no writer, made with mode 0600; the test fails outright if it cannot be
  // made.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(files().contents(fifo.string()).has_value());  // refused, not waited on
}

}  // namespace
