// One timeline request of the widget on a large schedule (read the file, decode it, walk the activities,
// make the entries), beside the floor: reading the same file and parsing it with simdjson. The ratio is the
// counter "vsFloor". Two schedules: about 10 MB (10,000 activities and long distance series) and about
// 100 MB (a million activities). The extension's executable is run once on each file
// and its peak memory is set against the goal of three times the file size plus 10 MB; that runs first,
// so that the process it is started from is still small.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CountdownWidget/TeskTimeLineProvider.hpp"
#include "CountdownWidget/WidgetData.hpp"
#include "Platform/Foundation/Bundle.hpp"
#include "Platform/Foundation/FileManager.hpp"
#include "bench/LargeSchedule.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The large schedule in a group container of its own, for the life of the program.
struct Installed {
  fs::path dataHome;
  fs::path file;
  std::size_t size = 0;

  std::size_t activities = 0;

  explicit Installed(std::size_t activityCount) : activities(activityCount) {
    std::string pattern = (fs::temp_directory_path() / "tesk-bench-XXXXXX").string();
    dataHome = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
    const std::string json = Bench::largeScheduleJSON(activities);
    size = json.size();
    const fs::path folder = dataHome / "group-containers" / groupIdentifier() / "WidgetData";
    fs::create_directories(folder);
    file = folder / "widgetData.json";
    std::ofstream(file, std::ios::binary) << json;
  }
  ~Installed() {
    std::error_code ignored;
    fs::remove_all(dataHome, ignored);
  }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

  static fs::path executable() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "CountdownWidget" / "TESKWidgetExtension";
  }
  static std::string groupIdentifier() {
    const auto identifier = TESKWidgetExtension::appGroupIdentifier(Foundation::Bundle(
        Foundation::URL::fileURL(executable().parent_path().string())));
    return identifier.empty() ? "group.bench" : identifier;
  }
};

constexpr std::size_t smallSchedule = 10000;
constexpr std::size_t largeSchedule = 1000000;

const Installed& installed(std::size_t activities) {
  if (activities == largeSchedule) {
    static const Installed schedule(largeSchedule);
    return schedule;
  }
  static const Installed schedule(smallSchedule);
  return schedule;
}

// The schedule being measured: the benchmark's argument.
std::size_t measured = smallSchedule;
const Installed& installed() { return installed(measured); }

// Halfway through the schedule, so that the walk passes half the activities before it finds the next one.
Foundation::Date requestTime() { return Foundation::Date(750614760.0 + 3600.25 * static_cast<double>(measured / 2) - 7200); }

double readAndParse() {
  const auto data = Foundation::FileManager::defaultManager().contents(installed().file.string());
  static simdjson::dom::parser parser;  // kept, as a reader's buffers are between requests
  const simdjson::dom::element document = parser.parse(data->data(), data->size());
  return static_cast<double>(document["activities"].get_array().size());
}

double timelineRequest() {
  const Foundation::URL url = Foundation::URL::fileURL(installed().file.string());
  const auto timeline = TESKWidgetExtension::TeskTimeLineProvider::makeTimeline([&url] { return TESKWidgetExtension::loadWidgetData(url); });
  return static_cast<double>(timeline.entries.size());
}

template <class Work>
double secondsPerCall(Work work, int calls) {
  std::vector<double> samples;
  for (int call = 0; call < calls; ++call) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(work());
    samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(samples.begin(), samples.begin() + calls / 2, samples.end());
  return samples[static_cast<std::size_t>(calls / 2)];
}

// Times the work per iteration and sets it against the floor, measured again in the same run.
void measure(benchmark::State& state, double (*work)()) {
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(work());
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double floor = secondsPerCall(readAndParse, 5);
  state.counters["vsFloor"] = total / static_cast<double>(state.iterations()) / floor;
  state.counters["fileMB"] = static_cast<double>(installed().size) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * installed().size));
}

void BM_ReadAndParseWithSimdjson(benchmark::State& state) {
  measured = static_cast<std::size_t>(state.range(0));
  benchmark::DoNotOptimize(readAndParse());  // the parser's buffers, once
  measure(state, readAndParse);
}

void BM_TimelineRequest(benchmark::State& state) {
  measured = static_cast<std::size_t>(state.range(0));
  const Foundation::ScopedClock clock(requestTime());
  if (timelineRequest() != 61) {  // also makes the decoder's buffers, once
    state.SkipWithError("the timeline is not the 61-entry countdown");
    return;
  }
  measure(state, timelineRequest);
}

BENCHMARK(BM_ReadAndParseWithSimdjson)->Arg(smallSchedule)->Arg(largeSchedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineRequest)->Arg(smallSchedule)->Arg(largeSchedule)->Unit(benchmark::kMillisecond);

// Runs the extension once for a timeline on the schedule and reports its peak resident memory.
void reportPeakMemory(std::size_t activities) {
  measured = activities;
  const fs::path executable = Installed::executable();
  if (!fs::exists(executable)) {
    std::printf("peak memory: %s is not built\n", executable.c_str());
    return;
  }
  const std::string dataHome = "XDG_DATA_HOME=" + installed().dataHome.string();
  ::malloc_trim(0);
  std::fflush(stdout);  // or the child writes what is still buffered a second time
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    char* const arguments[] = {const_cast<char*>(executable.c_str()), const_cast<char*>("--timeline"), nullptr};
    char* const environment[] = {const_cast<char*>(dataHome.c_str()), nullptr};
    ::execve(executable.c_str(), arguments, environment);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("peak memory: the extension did not run\n");
    return;
  }
  const double peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const double fileMB = static_cast<double>(installed().size) / (1024.0 * 1024.0);
  const double goalMB = 3 * fileMB + 10;
  std::printf("peak memory of one timeline request: %.1f MiB for a %.1f MiB schedule (goal: under %.1f MiB, %s)\n", peakMB,
              fileMB, goalMB, peakMB < goalMB ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("simdjson", simdjson::get_active_implementation()->name());
  // Before the benchmarks, while this process is small: a child starts with its parent's resident
  // memory, and the kernel counts that in the child's peak even across exec.
  reportPeakMemory(smallSchedule);
  reportPeakMemory(largeSchedule);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
