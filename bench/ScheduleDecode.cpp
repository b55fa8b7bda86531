// Decoding the large schedule into Activities, against simdjson alone parsing the same bytes (the
// floor: the parse every decode has to do). Each iteration runs both, so the ratio compares like with
// like; "ratio" is decode time over floor time. A small schedule is also timed against decoding it
// through a value tree, which the usual decode must not fall behind on small files. Before the
// benchmarks the program decodes once and prints the peak resident memory the decode added, against
// the file size.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "LargeSchedule.hpp"
#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "ScheduleModel/Activities.hpp"

namespace {

const Foundation::Data& scheduleBytes() {
  static const Foundation::Data bytes = Foundation::dataFromString(Bench::largeScheduleJSON());
  return bytes;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void decodeAgainstRawParse(benchmark::State& state, bool reuseParser) {
  const auto& bytes = scheduleBytes();
  const simdjson::padded_string padded(Foundation::stringView(bytes));
  simdjson::dom::parser reused;
  const Foundation::JSONDecoder decoder;  // kept, as the reused parser is
  double decodeSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      simdjson::dom::parser fresh;
      simdjson::dom::element root;
      auto& parser = reuseParser ? reused : fresh;
      if (parser.parse(padded).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the schedule");
      benchmark::DoNotOptimize(root);
    }
    floorSeconds += secondsSince(start);

    start = std::chrono::steady_clock::now();
    const auto schedule = reuseParser ? decoder.decode<TeskActivities::Activities>(bytes)
                                      : Foundation::JSONDecoder().decode<TeskActivities::Activities>(bytes);
    benchmark::DoNotOptimize(schedule.activities().data());
    const double seconds = secondsSince(start);
    decodeSeconds += seconds;
    state.SetIterationTime(seconds);
    if (schedule.activities().size() != 10000) state.SkipWithError("wrong activity count");
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1e3 * floorSeconds / iterations;
  state.counters["decode_ms"] = 1e3 * decodeSeconds / iterations;
  state.counters["ratio"] = decodeSeconds / floorSeconds;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// A decoder kept between decodes, against simdjson with a parser kept between parses.
void BM_DecodeVersusReusedParser(benchmark::State& state) { decodeAgainstRawParse(state, true); }
// A new decoder per decode, against simdjson with a new parser per parse.
void BM_DecodeVersusFreshParser(benchmark::State& state) { decodeAgainstRawParse(state, false); }

BENCHMARK(BM_DecodeVersusReusedParser)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeVersusFreshParser)->UseManualTime()->Unit(benchmark::kMillisecond);

// A small schedule, as the widget usually reads (ten activities, short series), decoded the usual way
// against the way through a value tree (the parser's tree copied into ours, then read): "tree_ratio" below 1
// means the usual way is the faster.
void BM_SmallScheduleVersusValueTree(benchmark::State& state) {
  static const Foundation::Data bytes = Foundation::dataFromString(Bench::largeScheduleJSON(10, 20));
  double decodeSeconds = 0;
  double treeSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 100; ++round) {
      const auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(bytes);
      benchmark::DoNotOptimize(schedule.activities().data());
    }
    decodeSeconds += secondsSince(start);
    start = std::chrono::steady_clock::now();
    for (int round = 0; round < 100; ++round) {
      const auto schedule = Foundation::Decoder::decode<TeskActivities::Activities>(Foundation::JSONDecoder::read(bytes),
                                                                                    Foundation::CodingFormat::json());
      benchmark::DoNotOptimize(schedule.activities().data());
    }
    treeSeconds += secondsSince(start);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["decode_us"] = 1e6 * decodeSeconds / iterations / 100;
  state.counters["tree_us"] = 1e6 * treeSeconds / iterations / 100;
  state.counters["tree_ratio"] = decodeSeconds / treeSeconds;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SmallScheduleVersusValueTree)->Unit(benchmark::kMillisecond);

long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  }
  return -1;
}

// The peak resident memory one decode adds, read from the kernel's high-water mark after resetting it.
// Gives megabytes: the peak added and what is still resident afterwards; negative where the kernel
// cannot tell.
template <class Decoder>
std::pair<double, double> megabytesOfDecoding(Decoder&& decoder) {
  const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
  const long before = statusKilobytes("VmRSS:");
  {
    const auto schedule = std::forward<Decoder>(decoder).template decode<TeskActivities::Activities>(scheduleBytes());
    benchmark::DoNotOptimize(schedule.activities().data());
  }
  const long peak = statusKilobytes("VmHWM:");
  const long after = statusKilobytes("VmRSS:");
  if (!reset || before < 0 || peak < 0 || after < 0) return {-1, -1};
  return {static_cast<double>(peak - before) * 1024 / 1e6, static_cast<double>(after - before) * 1024 / 1e6};
}

// Runs in a child process whose freed blocks go back to the system at once, so that resident memory
// shows what decoding holds, while the timings run with the allocator's usual settings.
void measurePeakMemory() {
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024);
  const double fileMB = static_cast<double>(scheduleBytes().size()) / 1e6;
  const double single = megabytesOfDecoding(Foundation::JSONDecoder()).first;
  const Foundation::JSONDecoder decoder;
  const auto [first, kept] = megabytesOfDecoding(decoder);
  const double again = megabytesOfDecoding(decoder).first;
  if (single < 0 || first < 0 || again < 0) {
    std::printf("peak memory: not measurable here (no /proc/self/clear_refs)\n");
    return;
  }
  std::printf("schedule: %.2f MB of JSON. Peak resident memory added by decoding (goal < 4x the file):\n"
              "  JSONDecoder().decode:             %.2f MB (%.2fx)\n"
              "  first decode of a kept decoder:   %.2f MB (%.2fx)\n"
              "  next decode of a kept decoder:    %.2f MB (%.2fx) over the %.2f MB the decoder keeps\n",
              fileMB, single, single / fileMB, first, first / fileMB, again, again / fileMB, kept);
}

void reportPeakMemory() {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    measurePeakMemory();
    std::fflush(stdout);
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  reportPeakMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
