// Writing, each against a floor timed in the same run; "ratio" is encode time over floor time.
//
// - JSONEncoder of a million doubles, against a plain std::to_chars loop writing the same numbers,
//   comma-separated, into a string: the formatting every JSON writer has to do.
// - PropertyListEncoder of a large schedule, against libplist writing the same tree (built once,
//   outside the timing) as a binary property list.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include "LargeSchedule.hpp"
#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "ScheduleModel/Activities.hpp"

namespace {

// Seconds on the monotonic clock, so a change to the system clock cannot stretch or shrink a
// measured span.
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const std::vector<double>& millionDoubles() {
  // Built on the first call and shared by every iteration and every run. The fixed seed 24 makes
  // each run encode the same numbers.
  static const std::vector<double> values = [] {
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::vector<double> numbers(1'000'000);
    for (std::size_t index = 0; index < numbers.size(); ++index) {
      // Whole numbers, short decimals and full-precision values, as measurements hold them.
      const double value = wide(random);
      // Every third value is truncated toward zero to a whole number. The next keeps two decimals:
      // 1234.5678 becomes 123456 / 100 = 1234.56. The third keeps full precision.
      numbers[index] = index % 3 == 0 ? static_cast<double>(static_cast<std::int64_t>(value))
                       : index % 3 == 1 ? static_cast<double>(static_cast<std::int64_t>(value * 100)) / 100
                                        : value;
    }
    return numbers;
  }();
  return values;
}

void BM_JSONDoublesVersusToChars(benchmark::State& state) {
  const auto& values = millionDoubles();
  double encodeSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    // The floor is timed in its own scope, so releasing the string falls inside its time.
    auto start = std::chrono::steady_clock::now();
    {
      std::string text = "[";
      char buffer[32];
      for (std::size_t index = 0; index < values.size(); ++index) {
        if (index > 0) text += ',';
        // to_chars with no format writes the shortest text that reads back to the same double.
        // Such text is at most 24 characters, so 32 bytes always hold it.
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, values[index]).ptr);
      }
      text += ']';
      benchmark::DoNotOptimize(text.data());
    }
    floorSeconds += secondsSince(start);

    start = std::chrono::steady_clock::now();
    // Only this span goes to SetIterationTime. Under UseManualTime it is the time the framework
    // reports, and the floor shows only in the counters.
    const Foundation::Data bytes = Foundation::JSONEncoder().encode(values);
    benchmark::DoNotOptimize(bytes.data());
    const double seconds = secondsSince(start);
    encodeSeconds += seconds;
    state.SetIterationTime(seconds);
    // Each number takes at least one character plus a comma or bracket, so fewer than two bytes
    // per value means output went missing.
    if (bytes.size() < 2 * values.size()) state.SkipWithError("the encoder wrote too little");
  }
  // Both times are reported as per-iteration means in milliseconds. The ratio divides the totals
  // directly, so it needs no iteration count.
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1e3 * floorSeconds / iterations;
  state.counters["encode_ms"] = 1e3 * encodeSeconds / iterations;
  state.counters["ratio"] = encodeSeconds / floorSeconds;
}
BENCHMARK(BM_JSONDoublesVersusToChars)->UseManualTime()->Unit(benchmark::kMillisecond);

// The libplist twin of a value tree, as the floor writes it.
plist_t plistOf(const Foundation::CodingValue& value) {
  using Kind = Foundation::CodingValue::Kind;
  // Maps each kind of value-tree node to a libplist node, recursing into arrays and dictionaries.
  // Each child is handed to its container, so freeing the root frees the whole tree.
  switch (value.kind()) {
    case Kind::boolean: return plist_new_bool(*value.get<bool>());
    // Signed integers go in as their unsigned bit pattern, so -1 becomes 18446744073709551615.
    case Kind::integer: return plist_new_uint(static_cast<std::uint64_t>(*value.get<std::int64_t>()));
    case Kind::unsignedInteger: return plist_new_uint(*value.get<std::uint64_t>());
    case Kind::real: return plist_new_real(*value.get<double>());
    // A date is written as a real number of seconds since the reference date, not as a libplist
    // date node.
    case Kind::date: return plist_new_real(value.get<Foundation::Date>()->timeIntervalSinceReferenceDate());
    case Kind::string: return plist_new_string(value.get<std::string>()->c_str());
    case Kind::array: {
      plist_t array = plist_new_array();
      for (const auto& element : *value.get<Foundation::CodingValue::Array>()) {
        plist_array_append_item(array, plistOf(element));
      }
      return array;
    }
    case Kind::dictionary: {
      plist_t dictionary = plist_new_dict();
      for (const auto& [key, element] : *value.get<Foundation::CodingValue::Dictionary>()) {
        plist_dict_set_item(dictionary, key.c_str(), plistOf(element));
      }
      return dictionary;
    }
    // Any other kind is written as the string "$null".
    default: return plist_new_string("$null");
  }
}

void BM_PropertyListScheduleVersusLibplist(benchmark::State& state) {
  // The schedule is built once, outside the timing, from 2000 activities and 20000 samples per
  // series, decoded from its JSON text.
  const auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(
      Foundation::dataFromString(Bench::largeScheduleJSON(2000, 20000)));
  // The floor's tree comes from the same schedule encoded in property-list format, so both writers
  // handle the same values.
  plist_t twin = plistOf(Foundation::Encoder::encode(schedule, Foundation::CodingFormat::propertyList()));
  double encodeSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      char* bytes = nullptr;
      std::uint32_t length = 0;
      // plist_to_bin allocates the output. Freeing it inside the scope keeps both the allocation
      // and the release within the floor's time.
      plist_to_bin(twin, &bytes, &length);
      benchmark::DoNotOptimize(bytes);
      plist_to_bin_free(bytes);
    }
    floorSeconds += secondsSince(start);

    start = std::chrono::steady_clock::now();
    const Foundation::Data bytes = Foundation::PropertyListEncoder().encode(schedule);
    benchmark::DoNotOptimize(bytes.data());
    const double seconds = secondsSince(start);
    encodeSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  // Every iteration reuses the tree, so it is freed only once, after the loop.
  plist_free(twin);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1e3 * floorSeconds / iterations;
  state.counters["encode_ms"] = 1e3 * encodeSeconds / iterations;
  state.counters["ratio"] = encodeSeconds / floorSeconds;
}
BENCHMARK(BM_PropertyListScheduleVersusLibplist)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which reads the benchmark flags and runs both registered benchmarks.
BENCHMARK_MAIN();
