#pragma once
// TemporaryFile: a file with the given bytes under the system's temporary folder, removed at the end of
// the scope. Tests that read files build their fixtures with it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

#include "Platform/Foundation/Files/URL.hpp"

namespace TestSupport {

class TemporaryFile {
 public:
  explicit TemporaryFile(std::span<const std::uint8_t> bytes) : path_(uniquePath()) {
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  explicit TemporaryFile(std::string_view text)
      : TemporaryFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {}
  ~TemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
  [[nodiscard]] Foundation::URL url() const { return Foundation::URL::fileURL(path_.string()); }

  // A path in the temporary folder where no file is.
  [[nodiscard]] static std::filesystem::path missingPath() { return uniquePath(); }
  [[nodiscard]] static Foundation::URL missingURL() { return Foundation::URL::fileURL(uniquePath().string()); }

 private:
  static std::filesystem::path uniquePath() {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("tesk-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  }
  std::filesystem::path path_;
};

}  // namespace TestSupport
