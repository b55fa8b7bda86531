// Importing LeCroy traces beside the floor of reading the same file into memory with one fread of its
// size. Each comparison alternates the floor and the import in the same run and reports:
//   ratio        import time over floor time (goal: at most 1.3 at 32 MB)
//   overhead_us  import time minus floor time, per file. For the trace without samples it is the import's
//                fixed cost (goal: under 100 us); with samples it adds the work that grows with them, as
//                each byte of 16-bit words read becomes two bytes of floats written.
//   peak_mib     the peak resident memory of a fresh process that imports the file once, and
//   floor_mib    that of one that only freads it (`bench_LecroyImport --peak import|fread FILE`);
//   result_mib   the size of the amplitudes the import returns.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Support/LeCroyImport.hpp"
#include "tests/Support/TraceFile.hpp"

namespace {

// A trace of random samples under the temporary folder, for the run only.
class TraceOnDisk {
 public:
  TraceOnDisk(std::size_t sampleBytes, std::uint16_t commType)
      : path_(std::filesystem::temp_directory_path() /
              ("tesk-bench-" + std::to_string(::getpid()) + "-" + std::to_string(sampleBytes) + "-" +
               std::to_string(commType) + ".trc")),
        sampleBytes_(sampleBytes) {
    TestSupport::TraceFile trace;
    trace.descriptor.commType = commType;
    trace.descriptor.verticalGain = 0.001f;
    trace.descriptor.verticalOffset = 0.25f;
    trace.trigTimes = Foundation::Data(16, 0);
    trace.samples.resize(sampleBytes);
    std::mt19937 random(7);
    for (auto& byte : trace.samples) byte = static_cast<std::uint8_t>(random());
    const auto bytes = trace.bytes();
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~TraceOnDisk() { std::filesystem::remove(path_); }
  TraceOnDisk(const TraceOnDisk&) = delete;
  TraceOnDisk& operator=(const TraceOnDisk&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
  [[nodiscard]] Foundation::URL url() const { return Foundation::URL::fileURL(path_.string()); }
  [[nodiscard]] std::size_t sampleBytes() const noexcept { return sampleBytes_; }

 private:
  std::filesystem::path path_;
  std::size_t sampleBytes_;
};

// Traces by sample-block size and COMM_TYPE, written once before any timing.
const TraceOnDisk& trace(std::size_t sampleBytes, std::uint16_t commType) {
  static std::map<std::pair<std::size_t, std::uint16_t>, std::unique_ptr<TraceOnDisk>> traces;
  auto& slot = traces[{sampleBytes, commType}];
  if (!slot) slot = std::make_unique<TraceOnDisk>(sampleBytes, commType);
  return *slot;
}

std::size_t sampleCount(std::size_t sampleBytes, std::uint16_t commType) {
  return sampleBytes / (commType == 0 ? 1 : commType == 1 ? 2 : 4);
}

// The floor: the whole file into one buffer of its size.
std::vector<std::uint8_t> freadWholeFile(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  return bytes;
}

std::size_t importedSamples(const Support::LecroyImport& importer, const TraceOnDisk& file) {
  const auto result = importer.convert(file.url(), false);
  benchmark::DoNotOptimize(result->amplitudes.data());
  return result->amplitudes.size();
}

// The peak resident memory of this process so far, in KiB (the kernel's high-water mark).
long residentPeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Peak resident memory of a fresh copy of this program doing one `mode` on `path`, in MiB.
double peakMebibytes(const char* mode, const std::filesystem::path& path) {
  const std::string command =
      std::filesystem::read_symlink("/proc/self/exe").string() + " --peak " + mode + " '" + path.string() + "'";
  std::FILE* child = ::popen(command.c_str(), "r");
  if (!child) return -1;
  long kibibytes = -1;
  if (std::fscanf(child, "%ld", &kibibytes) != 1) kibibytes = -1;
  if (::pclose(child) != 0) return -1;
  return static_cast<double>(kibibytes) / 1024.0;
}

int runOnceForPeak(const std::string& mode, const char* path) {
  if (mode == "fread") {
    const auto bytes = freadWholeFile(path);
    benchmark::DoNotOptimize(bytes.data());
    if (bytes.empty()) return 1;
  } else {
    const Support::LecroyImport importer(std::nullopt);
    const auto result = importer.convert(Foundation::URL::fileURL(path), false);
    benchmark::DoNotOptimize(result->amplitudes.data());
  }
  std::printf("%ld\n", residentPeakKiB());
  return 0;
}

// The floor and the import in alternation, so that both see the same machine load.
void importOverFread(benchmark::State& state, std::size_t sampleBytes, std::uint16_t commType) {
  using Clock = std::chrono::steady_clock;
  const auto& file = trace(sampleBytes, commType);
  const std::size_t expected = sampleCount(sampleBytes, commType);
  const Support::LecroyImport importer(std::nullopt);
  Clock::duration floor{}, imported{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(freadWholeFile(file.path()).data());
    const auto middle = Clock::now();
    const auto samples = importedSamples(importer, file);
    const auto end = Clock::now();
    floor += middle - start;
    imported += end - middle;
    if (samples != expected) state.SkipWithError("wrong sample count");
  }
  const auto perFile = [&](Clock::duration total) {
    return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
  };
  state.counters["floor_us"] = perFile(floor);
  state.counters["import_us"] = perFile(imported);
  state.counters["overhead_us"] = perFile(imported - floor);
  state.counters["ratio"] = std::chrono::duration<double>(imported) / std::chrono::duration<double>(floor);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleBytes));
}

void peakMemory(benchmark::State& state, std::size_t sampleBytes, std::uint16_t commType) {
  const auto& file = trace(sampleBytes, commType);
  double peak = 0, floor = 0;
  for (auto _ : state) {
    peak = peakMebibytes("import", file.path());
    floor = peakMebibytes("fread", file.path());
  }
  if (peak < 0 || floor < 0) state.SkipWithError("the measuring process failed");
  state.counters["peak_mib"] = peak;
  state.counters["floor_mib"] = floor;
  state.counters["file_mib"] = static_cast<double>(std::filesystem::file_size(file.path())) / (1 << 20);
  state.counters["result_mib"] = static_cast<double>(sampleCount(sampleBytes, commType) * sizeof(float)) / (1 << 20);
}

constexpr std::size_t MiB = 1u << 20;

}  // namespace

// 16-bit words, as most traces hold; 1 MB of signed bytes gives the largest result for its size.
BENCHMARK_CAPTURE(importOverFread, words_32MB, 32 * MiB, 1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(importOverFread, words_1MB, 1 * MiB, 1)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK_CAPTURE(importOverFread, bytes_1MB, 1 * MiB, 0)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK_CAPTURE(importOverFread, words_16kB, 16 * 1024, 1)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK_CAPTURE(importOverFread, no_samples, 0, 1)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK_CAPTURE(peakMemory, words_32MB, 32 * MiB, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(peakMemory, words_1MB, 1 * MiB, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) return runOnceForPeak(argv[2], argv[3]);
  for (const auto& [bytes, commType] : {std::pair{32 * MiB, 1}, {1 * MiB, 1}, {1 * MiB, 0}, {16 * 1024, 1}, {0, 1}})
    (void)trace(bytes, static_cast<std::uint16_t>(commType));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
