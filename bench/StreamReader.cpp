// Reading a 100 MB text file of short lines with StreamReader beside the floor of a plain buffered line
// split of the same file (fixed-size reads, memchr, one std::string per line). The "ratio" counter is
// StreamReader time over floor time, measured in alternation in the same run.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/StreamReader.hpp"

namespace {

constexpr std::size_t fileBytes = 100u << 20;

class LinesOnDisk {
 public:
  LinesOnDisk()
      : path_(std::filesystem::temp_directory_path() / ("tesk-bench-" + std::to_string(::getpid()) + ".txt")) {
    std::ofstream out(path_, std::ios::binary);
    std::string text;
    text.reserve(fileBytes + 64);
    for (std::size_t line = 0; text.size() < fileBytes; ++line)
      text += "sample " + std::to_string(line) + " value " + std::to_string(line * 7 % 1000) + '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~LinesOnDisk() { std::filesystem::remove(path_); }
  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

const LinesOnDisk& lines() {
  static const LinesOnDisk file;
  return file;
}

struct Tally {
  std::size_t lines = 0;
  std::size_t bytes = 0;
  void add(const std::string& line) {
    ++lines;
    bytes += line.size();
  }
};

// The floor: reads of a fixed size, each line found with memchr and copied into a std::string.
Tally plainSplit(const std::filesystem::path& path, std::size_t chunkSize) {
  Tally tally;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::vector<char> chunk(chunkSize);
  std::string carry;
  for (;;) {
    const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file);
    if (count == 0) break;
    const char* start = chunk.data();
    const char* const end = start + count;
    while (const char* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)))) {
      std::string line = carry.empty() ? std::string(start, newline) : std::move(carry.append(start, newline));
      carry.clear();
      tally.add(line);
      start = newline + 1;
    }
    carry.append(start, end);
  }
  if (!carry.empty()) tally.add(carry);
  std::fclose(file);
  return tally;
}

Tally streamReader(const std::filesystem::path& path, std::int64_t chunkSize) {
  Tally tally;
  const auto reader = Support::StreamReader::fromPath(path.string(), "\n", Foundation::StringEncoding::utf8, chunkSize);
  while (auto line = reader->nextLine()) tally.add(*line);
  return tally;
}

void BM_PlainSplit(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plainSplit(lines().path(), static_cast<std::size_t>(state.range(0))));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

void BM_StreamReader(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(streamReader(lines().path(), state.range(0)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

void BM_StreamReaderOverPlainSplit(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration plain{}, reader{};
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto expected = plainSplit(lines().path(), static_cast<std::size_t>(state.range(0)));
    const auto middle = Clock::now();
    const auto got = streamReader(lines().path(), state.range(0));
    const auto end = Clock::now();
    plain += middle - start;
    reader += end - middle;
    if (got.lines != expected.lines || got.bytes != expected.bytes) state.SkipWithError("the two splits disagree");
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plain).count() / iterations;
  state.counters["reader_ms"] = std::chrono::duration<double, std::milli>(reader).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(reader) / std::chrono::duration<double>(plain);
}

}  // namespace

BENCHMARK(BM_PlainSplit)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamReader)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamReaderOverPlainSplit)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  (void)lines();  // written before any timing
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
