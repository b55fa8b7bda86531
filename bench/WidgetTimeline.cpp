// One timeline request of the widget on a large schedule (read the file, decode it, walk the activities,
// make the entries), beside the floor: reading the same file and parsing it with simdjson. The ratio is the
// counter "ratio"; "structs_ratio" sets it against what a program using simdjson alone would do, the parse
// and the schedule copied out of the parsed tree into plain structs, without any check. Two schedules:
// about 10 MB (10,000 activities and long distance series) and about 100 MB (a million activities).
// The whole-process benchmark runs the extension's executable afresh for a timeline beside a program of
// simdjson alone (bench/floors) parsing the same file, and copying it into plain structs, each in a
// process of its own. After the benchmarks, the executable is run once on each file and its peak memory
// is set against the goal of three times the file size plus 10 MB.
//
// The same for a schedule whose next activity has a name of 10 MB, with the first entry drawn as text and
// as SVG; its peak memory is measured for that work alone in a child process, for the floor beside it, and
// for the executable drawing its first entry, each set against the file size.

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CountdownWidget/TeskNextActivitiyView.hpp"
#include "CountdownWidget/TeskTimeLineProvider.hpp"
#include "CountdownWidget/WidgetData.hpp"
#include "Platform/Foundation/Files/Bundle.hpp"
#include "Platform/Foundation/Files/FileManager.hpp"
#include "Platform/SwiftUI/SVGRenderer.hpp"
#include "Platform/SwiftUI/TextRenderer.hpp"
#include "bench/LargeSchedule.hpp"
#include "bench/PlainSchedule.hpp"

namespace {

namespace fs = std::filesystem;

// The large schedule in a group container of its own, for the life of the program.
struct Installed {
  fs::path dataHome;
  fs::path file;
  std::size_t size = 0;

  explicit Installed(const std::string& json) {
    std::string pattern = (fs::temp_directory_path() / "tesk-bench-XXXXXX").string();
    dataHome = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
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
    static const Installed schedule(Bench::largeScheduleJSON(largeSchedule));
    return schedule;
  }
  static const Installed schedule(Bench::largeScheduleJSON(smallSchedule));
  return schedule;
}

// The schedule being measured: the benchmark's argument.
std::size_t measured = smallSchedule;
const Installed& installed() { return installed(measured); }

// One activity a year ahead of the real clock, so that the executable counts down to it too, named with
// 10 MB of text.
const Installed& longNameInstalled() {
  static const Installed schedule = [] {
    std::string name;
    while (name.size() < 10'000'000) {
      name += "Europa Flyby ";
    }
    const double date = Foundation::Date::now().timeIntervalSinceReferenceDate() + 365.0 * 86400;
    return Installed("{\"created\":0,\"version\":1,\"activities\":[{\"date\":" + std::to_string(date) +
                     ",\"duration\":60,\"name\":\"" + name + "\",\"type\":{\"flyby\":{}}}]}");
  }();
  return schedule;
}

// Halfway through the schedule, so that the walk passes half the activities before it finds the next one.
Foundation::Date requestTime() { return Foundation::Date(750614760.0 + 3600.25 * static_cast<double>(measured / 2) - 7200); }

double readAndParse(const fs::path& file) {
  const auto data = Foundation::FileManager::defaultManager().contents(file.string());
  static simdjson::dom::parser parser;  // kept, as a reader's buffers are between requests
  const simdjson::dom::element document = parser.parse(data->data(), data->size());
  return static_cast<double>(document["activities"].get_array().size());
}
double readAndParse() { return readAndParse(installed().file); }
double readAndParseLongName() { return readAndParse(longNameInstalled().file); }

double readParseAndCopyOut() {
  const auto data = Foundation::FileManager::defaultManager().contents(installed().file.string());
  static simdjson::dom::parser parser;
  return static_cast<double>(Bench::copyOut(parser.parse(data->data(), data->size()).get_object()).activities.size());
}

WidgetKit::Timeline<TESKWidgetExtension::TeskWidgetActivity> timelineOf(const fs::path& file) {
  const Foundation::URL url = Foundation::URL::fileURL(file.string());
  return TESKWidgetExtension::TeskTimeLineProvider::makeTimeline([&url] { return TESKWidgetExtension::loadWidgetData(url); });
}

double timelineRequest() { return static_cast<double>(timelineOf(installed().file).entries.size()); }

// The request, then its first entry drawn as the host draws it, in the terminal and as SVG.
double requestAndDrawing(const fs::path& file) {
  const auto timeline = timelineOf(file);
  const SwiftUI::View view = TESKWidgetExtension::teskNextActivityContent(timeline.entries.front());
  return static_cast<double>(timeline.entries.size() + SwiftUI::TextRenderer({.width = 44}).render(view).size() +
                             SwiftUI::SVGRenderer({}).render(view).size());
}
double longNameRequestAndDrawing() { return requestAndDrawing(longNameInstalled().file); }

template <class Work>
double secondsOf(Work work) {
  const auto cpu = [] {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
  };
  const double start = cpu();
  benchmark::DoNotOptimize(work());
  return cpu() - start;
}

double median(std::vector<double> samples) {
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

// Times the work and, right after it in each iteration, the floor (and the peer, if any), so that all
// of them meet the machine in the same state; each ratio is of the medians. Times are the CPU time of
// the thread, in the kernel too (the file's reading, the pages' first touch), so that the time the
// machine gives to others does not count. The time reported is the work's alone.
void measure(benchmark::State& state, double (*work)(), double (*floorWork)() = readAndParse,
             const Installed& schedule = installed(), double (*peerWork)() = nullptr) {
  std::vector<double> works;
  std::vector<double> floors;
  std::vector<double> peers;
  for (auto _ : state) {
    works.push_back(secondsOf(work));
    state.SetIterationTime(works.back());
    floors.push_back(secondsOf(floorWork));
    if (peerWork != nullptr) peers.push_back(secondsOf(peerWork));
  }
  state.counters["ratio"] = median(works) / median(floors);
  if (peerWork != nullptr) state.counters["structs_ratio"] = median(works) / median(peers);
  state.counters["file_mb"] = static_cast<double>(schedule.size) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * schedule.size));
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
  if (readParseAndCopyOut() != static_cast<double>(measured)) {  // also makes the parser's buffers, once
    state.SkipWithError("simdjson alone did not read every activity");
    return;
  }
  measure(state, timelineRequest, readAndParse, installed(), readParseAndCopyOut);
}

void BM_LongNameReadAndParseWithSimdjson(benchmark::State& state) {
  benchmark::DoNotOptimize(readAndParseLongName());
  measure(state, readAndParseLongName, readAndParseLongName, longNameInstalled());
}

void BM_LongNameTimelineRequestAndDrawing(benchmark::State& state) {
  if (timelineOf(longNameInstalled().file).entries.size() != 61) {
    state.SkipWithError("the timeline is not the 61-entry countdown");
    return;
  }
  measure(state, longNameRequestAndDrawing, readAndParseLongName, longNameInstalled());
}

// Runs the program to its end with the arguments and the environment, its output dropped, and gives
// what the system counted of it; none when it cannot be started or fails. Started with posix_spawn, so
// that the child copies nothing of this process (the schedules' texts) before it runs the program.
std::optional<rusage> runToEnd(const fs::path& program, std::vector<std::string> arguments,
                               std::vector<std::string> environment) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::fflush(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (started != 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return usage;
}

// The CPU time, user and system, in seconds, of a fresh run of the program.
std::optional<double> processSeconds(const fs::path& program, std::vector<std::string> arguments,
                                     std::vector<std::string> environment) {
  const auto usage = runToEnd(program, std::move(arguments), std::move(environment));
  if (!usage) return std::nullopt;
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec); };
  return seconds(usage->ru_utime) + seconds(usage->ru_stime);
}

// The floors run as processes of their own: simdjson alone, reading the file as its users do.
fs::path floorProgram() { return fs::canonical("/proc/self/exe").parent_path() / "simdjson_schedule"; }

// The extension run afresh for one timeline, beside the floor program parsing the same file and copying it
// out into plain structs, each in a process of its own, in alternation: the whole of each process counts,
// its start, its reading and its end.
void BM_WholeProcessTimelineRequest(benchmark::State& state) {
  measured = static_cast<std::size_t>(state.range(0));
  const Installed& schedule = installed();
  if (!fs::exists(Installed::executable()) || !fs::exists(floorProgram())) {
    state.SkipWithError("the extension or the floor program is not built");
    return;
  }
  const std::vector<std::string> environment{"XDG_DATA_HOME=" + schedule.dataHome.string()};
  const std::string file = schedule.file.string();
  std::vector<double> works;
  std::vector<double> floors;
  std::vector<double> peers;
  for (auto _ : state) {
    const auto work = processSeconds(Installed::executable(), {"--timeline"}, environment);
    const auto floor = processSeconds(floorProgram(), {"parse", file}, {});
    const auto peer = processSeconds(floorProgram(), {"structs", file}, {});
    if (!work || !floor || !peer) {
      state.SkipWithError("a process did not run to its end");
      return;
    }
    state.SetIterationTime(*work);
    works.push_back(*work);
    floors.push_back(*floor);
    peers.push_back(*peer);
  }
  state.counters["ratio"] = median(works) / median(floors);
  state.counters["structs_ratio"] = median(works) / median(peers);
  state.counters["file_mb"] = static_cast<double>(schedule.size) / 1e6;
}

// The large schedule takes seconds an iteration: nine of them make a median the machine's moods do not sway.
BENCHMARK(BM_ReadAndParseWithSimdjson)->Arg(smallSchedule)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndParseWithSimdjson)->Arg(largeSchedule)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineRequest)->Arg(smallSchedule)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineRequest)->Arg(largeSchedule)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fresh process meets the machine's memory in whatever state the last one left it: more runs, for a
// median that holds.
BENCHMARK(BM_WholeProcessTimelineRequest)->Arg(smallSchedule)->Iterations(25)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeProcessTimelineRequest)->Arg(largeSchedule)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongNameReadAndParseWithSimdjson)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongNameTimelineRequestAndDrawing)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak resident memory, in KiB, of the extension run once with the options on the schedules under the
// data home; none when it did not run. A child's peak counts what it shared with its parent before it
// started the extension, so this runs in a fresh run of this program, not in the benchmarks' process.
std::optional<long> extensionPeakKiB(const std::string& dataHome, std::vector<std::string> options) {
  const auto usage = runToEnd(Installed::executable(), std::move(options), {"XDG_DATA_HOME=" + dataHome});
  return usage ? std::optional(usage->ru_maxrss) : std::nullopt;
}

double fileMiB(const Installed& schedule) { return static_cast<double>(schedule.size) / (1024.0 * 1024.0); }

// A process's resident memory in KiB, as /proc/self/status gives the line ("VmRSS:", "VmHWM:").
long statusKiB(std::string_view line) {
  std::ifstream status("/proc/self/status");
  std::string text;
  while (std::getline(status, text)) {
    if (text.rfind(line, 0) == 0) {
      return std::strtol(text.c_str() + line.size(), nullptr, 10);
    }
  }
  return -1;
}

struct PeakWork {
  std::string_view name;
  double (*work)(const fs::path&);
};

constexpr auto peakWorks = std::to_array<PeakWork>({{"drawing", requestAndDrawing}, {"floor", readAndParse}});

// In a fresh run of this program (--peak-of NAME FILE): the resident memory that the work adds at its peak,
// in KiB, written to standard error, as standard output takes the widget's own lines.
int runPeakWork(std::string_view name, const fs::path& file) {
  for (const auto& entry : peakWorks) {
    if (entry.name == name) {
      const long before = statusKiB("VmRSS:");
      benchmark::DoNotOptimize(entry.work(file));
      std::fprintf(stderr, "%ld\n", statusKiB("VmHWM:") - before);
      return 0;
    }
  }
  return 2;
}

// Runs this program afresh with the arguments and reads the number of KiB it writes to standard error.
std::optional<double> freshRunMiB(std::vector<std::string> arguments) {
  int channel[2];
  if (::pipe(channel) != 0) {
    return std::nullopt;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::dup2(channel[1], STDERR_FILENO);
    ::close(channel[0]);
    ::close(channel[1]);
    ::execv(self.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(channel[1]);
  std::string text;
  char buffer[64];
  for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
    return std::nullopt;
  }
  return static_cast<double>(std::strtol(text.c_str(), nullptr, 10)) / 1024.0;
}

// The resident memory, in MiB, that the work adds at its peak, measured in a fresh run of this program so
// that nothing the benchmarks left behind counts.
std::optional<double> addedPeakMiB(std::string_view name, const fs::path& file) {
  return freshRunMiB({"--peak-of", std::string(name), file.string()});
}

// The peak resident memory, in MiB, of the extension run once with the options on the schedule; none
// when it is not built or did not run.
std::optional<double> executablePeakMiB(const Installed& schedule, std::vector<std::string> options) {
  if (!fs::exists(Installed::executable())) {
    return std::nullopt;
  }
  options.insert(options.begin(), {"--peak-of-extension", schedule.dataHome.string()});
  return freshRunMiB(std::move(options));
}

// Runs the extension once for a timeline on the schedule and reports its peak resident memory.
void reportPeakMemory(std::size_t activities) {
  measured = activities;
  const auto peakMB = executablePeakMiB(installed(), {"--timeline"});
  if (!peakMB) {
    std::printf("peak memory: the extension is not built or did not run\n");
    return;
  }
  const double goalMB = 3 * fileMiB(installed()) + 10;
  std::printf("peak memory of one timeline request: %.1f MiB for a %.1f MiB schedule (goal: under %.1f MiB, %s)\n", *peakMB,
              fileMiB(installed()), goalMB, *peakMB < goalMB ? "met" : "missed");
}

void reportLongNameMemory() {
  const double file = fileMiB(longNameInstalled());
  const auto work = addedPeakMiB("drawing", longNameInstalled().file);
  const auto floor = addedPeakMiB("floor", longNameInstalled().file);
  if (!work || !floor) {
    std::printf("peak memory, 10 MB name: not measured\n");
    return;
  }
  std::printf("peak memory added by a timeline request and drawing its first entry, %.1f MiB file with a 10 MB name: "
              "%.1f MiB (%.2fx the file; goal: under 4x, %s); reading and parsing it with simdjson: %.1f MiB (%.2fx the file)\n",
              file, *work, *work / file, *work < 4 * file ? "met" : "missed", *floor, *floor / file);
  const std::string svg = (longNameInstalled().dataHome / "entry.svg").string();
  const auto drawn = executablePeakMiB(longNameInstalled(), {});
  const auto drawnAsSVG = executablePeakMiB(longNameInstalled(), {"--svg", svg});
  if (drawn && drawnAsSVG) {
    std::printf("peak memory of the extension drawing the first entry: %.1f MiB as text, %.1f MiB as SVG (%.1fx and %.1fx the file)\n",
                *drawn, *drawnAsSVG, *drawn / file, *drawnAsSVG / file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--peak-of") {
    return runPeakWork(argv[2], argv[3]);
  }
  if (argc >= 3 && std::string_view(argv[1]) == "--peak-of-extension") {
    const auto peak = extensionPeakKiB(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (peak) {
      std::fprintf(stderr, "%ld\n", *peak);
    }
    return peak ? 0 : 1;
  }
  benchmark::AddCustomContext("simdjson", simdjson::get_active_implementation()->name());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  reportPeakMemory(smallSchedule);
  reportPeakMemory(largeSchedule);
  reportLongNameMemory();
  return 0;
}
