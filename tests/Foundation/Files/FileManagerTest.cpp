/*
 * Checks how the shared FileManager maps an app group to a folder under the XDG data home, and how
 * it reads whole files. Only regular files are read, under a byte limit that is enforced by
 * counting what is actually read rather than by the size the file reports. read() returns either
 * the bytes or a ReadFailure that carries a reason, an errno value and, for a dangling link, the
 * link's target. whyMissing must give the same failure for any path that fileExists reports as
 * missing.
 */
#include "Platform/Foundation/Files/FileManager.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <variant>

#include "Helpers/AddressSpaceLimit.hpp"
#include "Helpers/ScopedEnvironment.hpp"
#include "Helpers/TemporaryDirectory.hpp"

namespace {

using Foundation::FileManager;
using TestHelpers::ScopedEnvironment;

// A short name for the shared manager that every test uses.
const FileManager& files() { return FileManager::defaultManager(); }

TEST(FileManagerTest, ContainersLieUnderTheDataHome) {
  {
    // An absolute XDG_DATA_HOME is used as given, with group-containers/<identifier> appended. The
    // inner scope restores the variable before the fallback cases run.
    const ScopedEnvironment data("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(files().containerURL("group.org.tesk")->path(), "/srv/data/group-containers/group.org.tesk");
  }
  const ScopedEnvironment home("HOME", "/home/ada");
  // An unset or relative XDG_DATA_HOME falls back to $HOME/.local/share; with neither variable set
  // there is no container.
  for (const std::optional<std::string>& unusable : {std::optional<std::string>(), std::optional<std::string>("relative/data")}) {
    const ScopedEnvironment data("XDG_DATA_HOME", unusable);
    EXPECT_EQ(files().containerURL("g")->path(), "/home/ada/.local/share/group-containers/g");
  }
  const ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
  const ScopedEnvironment noHome("HOME", std::nullopt);
  EXPECT_FALSE(files().containerURL("g").has_value());
}

TEST(FileManagerTest, UnsafeGroupIdentifiersHaveNoContainer) {
  const ScopedEnvironment data("XDG_DATA_HOME", "/srv/data");
  // These identifiers are refused: empty, "." and "..", any name containing a slash, and a name
  // with an embedded NUL. The NUL case is built with an explicit length of 7 so the NUL stays
  // inside the view.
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
  // fileExists is true for a folder, while contents below still refuses to read one.
  EXPECT_TRUE(files().fileExists((folder.path() / "a").string()));
  EXPECT_FALSE(files().fileExists((folder.path() / "missing").string()));
  EXPECT_EQ(files().contents(file.string()), Foundation::dataFromString("{\"x\":1}"));
  EXPECT_EQ(files().contents(empty.string()), Foundation::Data());
  // A parser can read the bytes where they lie: growing them by the spare room moves nothing.
  for (const auto& path : {file, empty}) {
    auto data = *files().contents(path.string());
    const auto* before = data.data();
    // spareRoom is capacity reserved past the file's bytes, so growing by exactly that much keeps
    // the same buffer, even for an empty file.
    data.resize(data.size() + Foundation::FileManager::spareRoom);
    EXPECT_EQ(data.data(), before) << path;
  }
  EXPECT_FALSE(files().contents((folder.path() / "a").string()).has_value());
  EXPECT_FALSE(files().contents((folder.path() / "missing").string()).has_value());
  // A path holding a NUL byte gives no content.
  EXPECT_FALSE(files().contents(std::string_view("\0", 1)).has_value());
  const auto fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO with no writer could block, so it must be refused before or without waiting for
  // a reader.
  EXPECT_FALSE(files().contents(fifo.string()).has_value());  // refused, not waited on
}

TEST(FileManagerTest, ReadsUpToALimitWithoutTrustingTheSize) {
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("ten", "0123456789");
  const struct {
    std::size_t limit;
    bool read;
  } cases[] = {{0, false}, {9, false}, {10, true}, {11, true}, {std::numeric_limits<std::size_t>::max(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(files().contents(file.string(), c.limit), c.read ? std::optional(Foundation::dataFromString("0123456789")) : std::nullopt);
  }
  // The kernel's files say they are empty and are not.
  const auto status = files().contents("/proc/self/status", 1 << 20);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(Foundation::stringView(*status).find("VmRSS:"), std::string_view::npos);
  EXPECT_FALSE(files().contents("/proc/self/status", 16).has_value());

  const auto sparse = folder.write("sparse", "");
  // The file is sparse, with a reported size of 40 GiB; above a 1 GiB limit it must be refused
  // without reading its zeros.
  std::filesystem::resize_file(sparse, std::uintmax_t{40} << 30);
  EXPECT_FALSE(files().contents(sparse.string(), std::size_t{1} << 30).has_value());
  if (TestHelpers::addressSpaceLimitsWork) {  // more than the process may take: none, not an exception
    std::filesystem::resize_file(sparse, std::uintmax_t{256} << 20);
    // A 256 MiB file read with the default limit while the process is held to 64 MiB must come
    // back empty rather than throw.
    EXPECT_TRUE(TestHelpers::succeedsWithin(std::size_t{64} << 20, [&] { return !files().contents(sparse.string()).has_value(); }));
  }
}

TEST(FileManagerTest, SaysWhyAPathGivesNoContent) {
  using ReadFailure = FileManager::ReadFailure;
  const TestHelpers::TemporaryDirectory folder;
  const auto file = folder.write("ten", "0123456789");
  const auto fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Three links are set up: one to a name that does not exist, and two that point at each other.
  std::filesystem::create_symlink("nowhere", folder.path() / "dangling");
  std::filesystem::create_symlink("loop-b", folder.path() / "loop-a");
  std::filesystem::create_symlink("loop-a", folder.path() / "loop-b");
  const struct {
    const char* name;
    std::string path;
    std::size_t limit;
    ReadFailure failure;
  } cases[] = {
      {"missing", (folder.path() / "missing").string(), 100, {ReadFailure::Reason::noSuchFile}},
      {"a folder", folder.path().string(), 100, {ReadFailure::Reason::notARegularFile}},
      {"a FIFO", fifo.string(), 100, {ReadFailure::Reason::notARegularFile}},
      {"longer than the limit", file.string(), 9, {ReadFailure::Reason::tooLarge}},
      {"longer than it says", "/proc/self/status", 16, {ReadFailure::Reason::tooLarge}},
      // It opens, for anyone and for root too, but no read at its start succeeds.
      {"unreadable", "/proc/self/mem", 100, {ReadFailure::Reason::unreadable, EIO}},
      {"a dangling link", (folder.path() / "dangling").string(), 100, {ReadFailure::Reason::danglingLink, ENOENT, "nowhere"}},
      {"a loop of links", (folder.path() / "loop-a").string(), 100, {ReadFailure::Reason::linkLoop, ELOOP}},
      {"beyond a loop of links", (folder.path() / "loop-a" / "file").string(), 100, {ReadFailure::Reason::linkLoop, ELOOP}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto content = files().read(test.path, test.limit);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(content));
    EXPECT_EQ(std::get<ReadFailure>(content), test.failure);
    // What fileExists finds missing is missing for the same reason.
    if (!files().fileExists(test.path)) {
      EXPECT_EQ(files().whyMissing(test.path), test.failure);
    }
  }
  // A limit exactly equal to the file's length succeeds and gives the Data alternative.
  EXPECT_EQ(std::get<Foundation::Data>(files().read(file.string(), 10)), Foundation::dataFromString("0123456789"));
}

}  // namespace
