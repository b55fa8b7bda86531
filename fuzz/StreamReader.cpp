// Feeds arbitrary bytes to the line reader as a file. The first byte picks the chunk size, the second
// the delimiter and the encoding; the lines read must join back into the file's bytes for UTF-8 input.
// A range-for over the reader must give the lines nextLine() gave, up to the first it cannot decode.

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <fstream>
#include <string>
#include <vector>

#include "Support/StreamReader.hpp"

namespace {

struct Choice {
  const char* delimiter;
  Foundation::NSStringEncoding encoding;
};

constexpr std::array choices{
    Choice{"\n", Foundation::StringEncoding::utf8},       Choice{"\r\n", Foundation::StringEncoding::utf8},
    Choice{"", Foundation::StringEncoding::utf8},         Choice{"ab", Foundation::StringEncoding::ascii},
    Choice{"\n", Foundation::StringEncoding::utf16LittleEndian}, Choice{";", Foundation::StringEncoding::isoLatin1},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const auto path =
      std::filesystem::temp_directory_path() / ("tesk-fuzz-lines-" + std::to_string(::getpid()) + ".txt");
  const std::int64_t chunkSize = static_cast<std::int8_t>(data[0]);
  const auto& choice = choices[data[1] % choices.size()];
  const std::string content(reinterpret_cast<const char*>(data + 2), size - 2);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));

  const auto reader = Support::StreamReader::fromPath(path.string(), choice.delimiter, choice.encoding, chunkSize);
  if (!reader) __builtin_trap();
  std::string joined;
  bool everyLineDecoded = true;
  std::vector<std::string> beforeUndecodable;  // what an iteration, which stops there, must give
  for (std::size_t calls = 0; !reader->atEof(); ++calls) {
    if (calls > content.size() + 1) __builtin_trap();  // each call hands out at least one byte or ends
    auto line = reader->nextLine();
    if (reader->atEof() && !line) break;
    if (!line) everyLineDecoded = false;
    if (line && everyLineDecoded) beforeUndecodable.push_back(*line);
    if (calls > 0) joined += choice.delimiter;
    if (line) joined += *line;
  }
  // Valid UTF-8 split at ASCII delimiters gives valid lines, which join back into the text. Decoding
  // drops a byte-order mark at the start of a line, so only texts without one are compared.
  const std::string delimiter = choice.delimiter;
  const bool plainUTF8 = choice.encoding == Foundation::StringEncoding::utf8 &&
                         content.find("\xEF\xBB\xBF") == std::string::npos &&
                         Foundation::stringFromBytes(std::span(data + 2, size - 2), choice.encoding).has_value();
  const std::string expected = !delimiter.empty() && content.ends_with(delimiter)
                                   ? content.substr(0, content.size() - delimiter.size())
                                   : content;
  if (plainUTF8 && (!everyLineDecoded || joined != expected)) __builtin_trap();
  // A range-for, which writes each line over the last, gives the same lines up to the first it cannot decode.
  reader->rewind();
  std::vector<std::string> iterated;
  for (const std::string& line : *reader) {
    if (iterated.size() > content.size()) __builtin_trap();
    iterated.push_back(line);
  }
  if (iterated != beforeUndecodable) __builtin_trap();
  reader->rewind();
  (void)reader->nextLine();
  reader->close();
  (void)reader->nextLine();
  return 0;
}
