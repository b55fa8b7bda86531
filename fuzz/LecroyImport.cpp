// Feeds arbitrary bytes to the trace import as a file: every input must end in a result, a
// LecroyError or the platform's error, within bounded memory.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Support/LeCroyImport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto path =
      std::filesystem::temp_directory_path() / ("tesk-fuzz-lecroy-" + std::to_string(::getpid()) + ".trc");
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const Support::LecroyImport importer(std::nullopt);
  for (const bool inverted : {false, true}) {
    try {
      const auto result = importer.convert(Foundation::URL::fileURL(path.string()), inverted);
      // Every sample takes at least one byte of the file.
      if (!result || result->range.size() != 2 || result->amplitudes.size() > size) __builtin_trap();
    } catch (const Support::LecroyImport::LecroyError&) {
    } catch (const std::system_error&) {
    }
  }
  return 0;
}
