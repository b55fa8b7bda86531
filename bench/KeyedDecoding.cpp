// Reading by keys at scale, each against a floor timed in the same run; "ratio" is the reading's time
// over the floor's (goal: at most 2).
//   BM_ObjectReadByItsKeys      an object of 100,000 keys read as a dictionary of any keys is (allKeys(),
//                               then each key), from the JSON text, from its value tree and from a binary
//                               property list; the floor reads as many array elements the same way.
//   BM_ParserAlone              the same two inputs read by the parser alone, nothing kept: simdjson
//                               walking every key and number on demand (text0) or parsing the text whole
//                               (tree1, the check every tree's reading runs), libplist parsing the binary
//                               lists (binary2); "ratio" is the object's time over the array's, the share
//                               of the keyed ratio that the bytes themselves set. Run last: libplist's
//                               many small allocations would leave the heap other than the readings find it.
//   BM_UnarchiveMillionObjects  a keyed archive of a million objects (counted in "objects"), every one
//                               decoded; the floor is the property-list library parsing the same bytes.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <plist/plist.h>
#include <simdjson.h>

#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "tests/Foundation/Archiving/ArchiveFixtures.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::CodingValue;
using Foundation::Data;
using Foundation::Decoder;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `floor()` and then `read()` in each iteration, the reading's time being the iteration's; each
// gives what tests true where it read what it should, else the run stops with `fault`, and what it gives
// is freed after its time is taken. Reports both times, under `floorName` and `readName`, and "ratio",
// the reading's over the floor's.
template <class Floor, class Read>
void timeAgainstFloor(benchmark::State& state, const Floor& floor, const Read& read, const char* fault,
                      const char* floorName = "floor_ms", const char* readName = "read_ms") {
  double floorSeconds = 0;
  double readSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const auto floorRead = floor();
    floorSeconds += secondsSince(start);
    start = std::chrono::steady_clock::now();
    const auto readWhole = read();
    const double seconds = secondsSince(start);
    readSeconds += seconds;
    state.SetIterationTime(seconds);
    if (!floorRead || !readWhole) state.SkipWithError(fault);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters[floorName] = 1e3 * floorSeconds / iterations;
  state.counters[readName] = 1e3 * readSeconds / iterations;
  state.counters["ratio"] = readSeconds / floorSeconds;
}

constexpr int keyCount = 100000;

struct ByItsKeys {
  std::int64_t sum = 0;
  explicit ByItsKeys(const Decoder& decoder) {
    const auto keys = decoder.container<AnyCodingKey>();
    for (const auto& key : keys.allKeys()) sum += keys.decode<std::int64_t>(key);
  }
};
struct ByItsElements {
  std::int64_t sum = 0;
  explicit ByItsElements(const Decoder& decoder) {
    auto items = decoder.unkeyedContainer();
    while (!items.isAtEnd()) sum += items.decode<std::int64_t>();
  }
};

enum class Source { jsonText, jsonTree, binaryList };

// Decoders kept between decodes, as a reader of many documents keeps one.
template <class T>
T decoded(const Data& bytes, Source source) {
  static const Foundation::JSONDecoder decoder;
  switch (source) {
    case Source::jsonText: return decoder.decode<T>(bytes);
    case Source::jsonTree: return Decoder::decode<T>(decoder.tree(bytes), Foundation::CodingFormat::json());
    case Source::binaryList: break;
  }
  return Foundation::PropertyListDecoder().decode<T>(bytes);
}

// The object of keyCount keys and the array of as many elements, written as `source` reads them.
struct Inputs {
  Data object;
  Data array;
  explicit Inputs(Source source) {
    CodingValue::Dictionary entries;
    CodingValue::Array elements;
    for (int index = 0; index < keyCount; ++index) {
      entries.emplace_back("key " + std::to_string(index), CodingValue::integer(index));
      elements.push_back(CodingValue::integer(index));
    }
    const auto write = [source](const CodingValue& tree) {
      return source == Source::binaryList ? Foundation::PropertyListEncoder::write(tree) : Foundation::JSONEncoder::write(tree);
    };
    object = write(CodingValue::dictionary(std::move(entries)));
    array = write(CodingValue::array(std::move(elements)));
  }
};

void BM_ObjectReadByItsKeys(benchmark::State& state) {
  const auto source = static_cast<Source>(state.range(0));
  const Inputs inputs(source);
  const Data& object = inputs.object;
  const Data& array = inputs.array;
  const std::int64_t expected = std::int64_t{keyCount} * (keyCount - 1) / 2;
  timeAgainstFloor(
      state, [&] { return decoded<ByItsElements>(array, source).sum == expected; },
      [&] { return decoded<ByItsKeys>(object, source).sum == expected; }, "wrong sum");
}
BENCHMARK(BM_ObjectReadByItsKeys)
    ->ArgName("text0_tree1_binary2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The keyed archive of a node of 16 nodes of 16 of 16 of 16, each of the last holding 15 probes: 69,905
// nodes and 983,040 probes, numbered as the archiver numbers them (an object, then what it refers to),
// with references in the form XML archives write them ({"CF$UID": n}, which the unarchiver takes in a
// binary list too). Written by the property-list encoder: the library's own writer takes time in the
// square of the objects.
Data millionObjectArchive(std::size_t& objects) {
  const auto uid = [](std::size_t index) {
    return CodingValue::dictionary({{"CF$UID", CodingValue::integer(static_cast<std::int64_t>(index))}});
  };
  constexpr std::size_t nodeClass = 1;
  constexpr std::size_t probeClass = 2;
  CodingValue::Array list{CodingValue::string("$null"),
                          CodingValue::dictionary({{"$classname", CodingValue::string("Node")},
                                                   {"$classes", CodingValue::array({CodingValue::string("Node"),
                                                                                    CodingValue::string("NSObject")})}}),
                          CodingValue::dictionary({{"$classname", CodingValue::string("Probe")},
                                                   {"$classes", CodingValue::array({CodingValue::string("Probe"),
                                                                                    CodingValue::string("NSObject")})}})};
  std::int64_t probes = 0;
  // Appends a node `depth` levels above the probes, then everything below it; gives its number.
  const auto node = [&](auto& self, int depth) -> std::size_t {
    const std::size_t at = list.size();
    list.emplace_back();
    const int children = depth == 0 ? 15 : 16;
    CodingValue::Dictionary record{{"$class", uid(nodeClass)}, {"count", CodingValue::integer(children)}};
    for (int child = 0; child < children; ++child) {
      std::size_t made = list.size();
      if (depth == 0) {
        list.push_back(CodingValue::dictionary({{"$class", uid(probeClass)}, {"count", CodingValue::integer(probes++)}}));
      } else {
        made = self(self, depth - 1);
      }
      record.emplace_back(fixtures::Node::key(child), uid(made));
    }
    list[at] = CodingValue::dictionary(std::move(record));
    return at;
  };
  const std::size_t root = node(node, 4);
  objects = list.size() - 1;
  return Foundation::PropertyListEncoder::write(CodingValue::dictionary({
      {"$archiver", CodingValue::string("NSKeyedArchiver")},
      {"$version", CodingValue::integer(100000)},
      {"$top", CodingValue::dictionary({{"root", uid(root)}})},
      {"$objects", CodingValue::array(std::move(list))},
  }));
}

void BM_UnarchiveMillionObjects(benchmark::State& state) {
  static std::size_t objects = 0;
  static const Data archive = millionObjectArchive(objects);
  const Foundation::NSCodingClass* allowed[] = {&fixtures::Node::codingClass(), &fixtures::Probe::codingClass()};
  state.counters["objects"] = static_cast<double>(objects);
  timeAgainstFloor(
      state,
      [&] {
        plist_t parsed = nullptr;
        plist_from_bin(reinterpret_cast<const char*>(archive.data()), static_cast<std::uint32_t>(archive.size()), &parsed);
        benchmark::DoNotOptimize(parsed);
        const bool parsedWhole = parsed != nullptr;
        plist_free(parsed);
        return parsedWhole;
      },
      [&] {
        auto root = Foundation::NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, archive);
        const auto* node = dynamic_cast<const fixtures::Node*>(root.get());
        return node != nullptr && node->decoded.size() == 16 ? root : nullptr;
      },
      "not unarchived");
}
BENCHMARK(BM_UnarchiveMillionObjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Bytes read by the parser alone, `text` being the same bytes padded for simdjson; gives what it read,
// summed, so that none of it is left unread.
std::int64_t parsedAlone(const Data& bytes, const simdjson::padded_string& text, Source source) {
  std::int64_t sum = 0;
  switch (source) {
    case Source::jsonText: {
      static simdjson::ondemand::parser parser;
      auto document = parser.iterate(text);
      std::int64_t number = 0;
      if (bytes.front() == '{') {
        for (auto field : document.get_object()) {
          sum += static_cast<std::int64_t>(field.unescaped_key().value().size());
          if (field.value().get_int64().get(number) == simdjson::SUCCESS) sum += number;
        }
      } else {
        for (auto element : document.get_array()) {
          if (element.get_int64().get(number) == simdjson::SUCCESS) sum += number;
        }
      }
      return sum;
    }
    case Source::jsonTree: {
      static simdjson::dom::parser parser;
      simdjson::dom::element root;
      if (parser.parse(text).get(root) == simdjson::SUCCESS) sum += root.is_object() ? 2 : 1;
      return sum;
    }
    case Source::binaryList: break;
  }
  plist_t parsed = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &parsed);
  sum += parsed != nullptr ? 1 : 0;
  plist_free(parsed);
  return sum;
}

void BM_ParserAlone(benchmark::State& state) {
  const auto source = static_cast<Source>(state.range(0));
  const Inputs inputs(source);
  const auto padded = [](const Data& bytes) {
    return simdjson::padded_string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  const simdjson::padded_string objectText = padded(inputs.object);
  const simdjson::padded_string arrayText = padded(inputs.array);
  timeAgainstFloor(
      state, [&] { return parsedAlone(inputs.array, arrayText, source) != 0; },
      [&] { return parsedAlone(inputs.object, objectText, source) != 0; }, "not parsed", "array_ms", "object_ms");
}
BENCHMARK(BM_ParserAlone)
    ->ArgName("text0_tree1_binary2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
