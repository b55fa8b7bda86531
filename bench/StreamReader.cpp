// StreamReader beside the floors a user would otherwise write, each measured in alternation with it in
// the same run, at 4 KiB and 64 KiB chunks. The "ratio" counter is StreamReader time over floor time.
//
//   ShortLines:  100 MB of short lines against a std::getline loop (goal: at most 1.2)
//   LongLines:   100 MB of 1 MiB lines against a chunked fread+memchr split (goal: at most 1.3)
//   ShortLinesOverSplit: the short lines against the fread+memchr split
//   ShortLinesOverGetlineCopies: the short lines against the getline loop copying out each line, the
//                floor with the reader's contract of a string of its own per line
//   SmallFile:   a 2 KB file, opened and read whole, against the fread+memchr split of it
//   ShortLinesIterated, LongLinesIterated: the reader in a range-for, which writes each line over the
//                last, against the getline loop and the fread+memchr split

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Support/StreamReader.hpp"

namespace {

constexpr std::size_t largeFileBytes = 100u << 20;

class TextOnDisk {
 public:
  TextOnDisk(const std::string& name, const std::function<std::string(std::size_t)>& line, std::size_t bytes)
      : path_(std::filesystem::temp_directory_path() /
              ("tesk-bench-" + name + "-" + std::to_string(::getpid()) + ".txt")) {
    std::string text;
    text.reserve(bytes + (1u << 20));
    for (std::size_t index = 0; text.size() < bytes; ++index) text += line(index) + '\n';
    std::ofstream(path_, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    size_ = text.size();
  }
  ~TextOnDisk() { std::filesystem::remove(path_); }
  TextOnDisk(const TextOnDisk&) = delete;
  TextOnDisk& operator=(const TextOnDisk&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

 private:
  std::filesystem::path path_;
  std::size_t size_ = 0;
};

std::string shortLine(std::size_t index) {
  return "sample " + std::to_string(index) + " value " + std::to_string(index * 7 % 1000);
}

std::string longLine(std::size_t index) {
  std::string line(1u << 20, static_cast<char>('a' + index % 26));
  for (std::size_t at = 97; at < line.size(); at += 97) line[at] = ' ';
  return line;
}

const TextOnDisk& shortLines() {
  static const TextOnDisk file("short", shortLine, largeFileBytes);
  return file;
}

const TextOnDisk& longLines() {
  static const TextOnDisk file("long", longLine, largeFileBytes);
  return file;
}

const TextOnDisk& smallFile() {
  static const TextOnDisk file("small", shortLine, 2000);
  return file;
}

struct Tally {
  std::size_t lines = 0;
  std::size_t bytes = 0;
  void add(const std::string& line) {
    ++lines;
    bytes += line.size();
  }
  friend bool operator==(const Tally&, const Tally&) = default;
};

// Reads of a fixed size, each line found with memchr and copied into a std::string of its own. A line
// that spans reads is gathered in a carry that starts with the room the last such line took, so that
// long lines do not pay for growing it again and again.
Tally freadSplit(const std::filesystem::path& path, std::size_t chunkSize) {
  Tally tally;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::vector<char> chunk(chunkSize);
  std::string carry;
  for (;;) {
    const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file);
    if (count == 0) break;
    const char* start = chunk.data();
    const char* const end = start + count;
    while (const auto* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)))) {
      if (carry.empty()) {
        tally.add(std::string(start, newline));
      } else {
        const std::string line = std::move(carry.append(start, newline));
        tally.add(line);
        carry = std::string();
        carry.reserve(line.capacity());
      }
      start = newline + 1;
    }
    carry.append(start, end);
  }
  if (!carry.empty()) tally.add(carry);
  std::fclose(file);
  return tally;
}

// The loop most C++ code writes, with the stream's buffer set to the chunk size. With `copies` it hands
// out each line as a std::string of its own, as nextLine() does: the floor with the reader's contract,
// one allocation per line.
template <bool copies>
Tally getlineFloor(const std::filesystem::path& path, std::size_t chunkSize) {
  Tally tally;
  std::vector<char> buffer(chunkSize);
  std::ifstream in;
  in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  in.open(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if constexpr (copies) {
      const std::string copy(line);
      benchmark::DoNotOptimize(copy.data());
      tally.add(copy);
    } else {
      tally.add(line);
    }
  }
  return tally;
}

constexpr auto getlineLoop = getlineFloor<false>;
constexpr auto getlineCopies = getlineFloor<true>;

Tally streamReader(const std::filesystem::path& path, std::size_t chunkSize) {
  Tally tally;
  const auto reader = Support::StreamReader::fromPath(path.string(), "\n", Foundation::StringEncoding::utf8,
                                                      static_cast<std::int64_t>(chunkSize));
  while (auto line = reader->nextLine()) tally.add(*line);
  return tally;
}

// The same reader in a range-for, which hands each line out by reference.
Tally streamReaderIterated(const std::filesystem::path& path, std::size_t chunkSize) {
  Tally tally;
  const auto reader = Support::StreamReader::fromPath(path.string(), "\n", Foundation::StringEncoding::utf8,
                                                      static_cast<std::int64_t>(chunkSize));
  for (const std::string& line : *reader) tally.add(line);
  return tally;
}

using Split = Tally (*)(const std::filesystem::path&, std::size_t);

// Floor and reader in alternation, so that both see the same machine state; a small file is read many
// times per timing, so that the clock's cost does not count.
void measure(benchmark::State& state, const TextOnDisk& file, Split floor, std::size_t repeats = 1,
             Split reader = streamReader) {
  using Clock = std::chrono::steady_clock;
  const auto chunkSize = static_cast<std::size_t>(state.range(0));
  Clock::duration floorTime{}, readerTime{};
  for (auto _ : state) {
    Tally expected, got;
    const auto start = Clock::now();
    for (std::size_t repeat = 0; repeat < repeats; ++repeat) expected = floor(file.path(), chunkSize);
    const auto middle = Clock::now();
    for (std::size_t repeat = 0; repeat < repeats; ++repeat) got = reader(file.path(), chunkSize);
    const auto end = Clock::now();
    floorTime += middle - start;
    readerTime += end - middle;
    if (!(got == expected)) state.SkipWithError("the reader and its floor disagree");
  }
  const auto perRead = static_cast<double>(state.iterations() * repeats);
  state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / perRead;
  state.counters["reader_ms"] = std::chrono::duration<double, std::milli>(readerTime).count() / perRead;
  state.counters["ratio"] = std::chrono::duration<double>(readerTime) / std::chrono::duration<double>(floorTime);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * repeats * file.size()));
}

void BM_ShortLines(benchmark::State& state) { measure(state, shortLines(), getlineLoop); }
void BM_LongLines(benchmark::State& state) { measure(state, longLines(), freadSplit); }
void BM_ShortLinesOverSplit(benchmark::State& state) { measure(state, shortLines(), freadSplit); }
void BM_ShortLinesOverGetlineCopies(benchmark::State& state) { measure(state, shortLines(), getlineCopies); }
void BM_SmallFile(benchmark::State& state) { measure(state, smallFile(), freadSplit, 200); }
void BM_ShortLinesIterated(benchmark::State& state) { measure(state, shortLines(), getlineLoop, 1, streamReaderIterated); }
void BM_LongLinesIterated(benchmark::State& state) { measure(state, longLines(), freadSplit, 1, streamReaderIterated); }

}  // namespace

BENCHMARK(BM_ShortLines)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LongLines)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ShortLinesOverSplit)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ShortLinesOverGetlineCopies)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SmallFile)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortLinesIterated)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LongLinesIterated)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  // Written before any timing.
  (void)shortLines();
  (void)longLines();
  (void)smallFile();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
