// Importing a 32 MB trace of 16-bit samples beside the floor of reading the same file into memory.
// The "ratio" counter is import time over raw-read time, measured in alternation in the same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "Support/LeCroyImport.hpp"
#include "tests/Support/TraceFile.hpp"

namespace {

constexpr std::size_t sampleBytes = 32u << 20;

// The trace lives under the temporary folder for the run only.
class TraceOnDisk {
 public:
  TraceOnDisk() : path_(std::filesystem::temp_directory_path() / ("tesk-bench-" + std::to_string(::getpid()) + ".trc")) {
    TestSupport::TraceFile trace;
    trace.descriptor.verticalGain = 0.001f;
    trace.descriptor.verticalOffset = 0.25f;
    trace.samples.resize(sampleBytes);
    std::mt19937 random(7);
    for (auto& byte : trace.samples) byte = static_cast<std::uint8_t>(random());
    const auto bytes = trace.bytes();
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  ~TraceOnDisk() { std::filesystem::remove(path_); }
  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
  [[nodiscard]] Foundation::URL url() const { return Foundation::URL::fileURL(path_.string()); }

 private:
  std::filesystem::path path_;
};

const TraceOnDisk& trace() {
  static const TraceOnDisk file;
  return file;
}

// The floor: the whole file into memory with one buffer of its size.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  ::close(descriptor);
  return bytes;
}

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RawRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(trace().path()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleBytes));
}

void BM_Import(benchmark::State& state) {
  const Support::LecroyImport importer(std::nullopt);
  for (auto _ : state) benchmark::DoNotOptimize(importer.convert(trace().url(), false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleBytes));
  state.counters["peak_rss_mb"] = peakMegabytes();
}

void BM_ImportOverRawRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Support::LecroyImport importer(std::nullopt);
  Clock::duration raw{}, imported{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(readWholeFile(trace().path()));
    const auto middle = Clock::now();
    const auto result = importer.convert(trace().url(), false);
    benchmark::DoNotOptimize(result);
    const auto end = Clock::now();
    raw += middle - start;
    imported += end - middle;
    if (!result || result->amplitudes.size() != sampleBytes / 2) state.SkipWithError("wrong sample count");
  }
  state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(raw).count() / static_cast<double>(state.iterations());
  state.counters["import_ms"] =
      std::chrono::duration<double, std::milli>(imported).count() / static_cast<double>(state.iterations());
  state.counters["ratio"] = std::chrono::duration<double>(imported) / std::chrono::duration<double>(raw);
}

}  // namespace

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOverRawRead)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  (void)trace();  // written before any timing
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
