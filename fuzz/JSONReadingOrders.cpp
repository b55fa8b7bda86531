// Reads a JSON text both ways, from the text as the parser goes and from its value tree, with one
// Decodable type that follows a script: which containers it opens and in what order, which keys it
// reads and as what, twice or not at all, from temporaries, with retries after a caught error, with
// containers left open or closed out of order. Both readings must give the same outcome: the same
// values bit for bit and the same errors, in the same order, or the same error at the end. Under the
// fuzzer's sanitizers no pattern may read out of bounds.
//
// The input is the script, up to its first newline, then the text. Each byte of the script is an
// operation; some take the next byte or two as operands (a key, a type). Every operation's outcome is
// written to a log, with what it read or the error it caught:
//
//   K Q U S     open a keyed container (a fixed key set; any key), an unkeyed or a single-value one
//               over the decoder's value; it becomes the current container
//   T<key><how> a container nested in a temporary keyed container: how 0 keyed, 1 unkeyed
//   ^           the previous container becomes the current one
//   x           closes the current container
//   w           keeps the current container past the decode: every use of it afterwards must throw
//               std::logic_error, and its destruction must touch nothing the decode read
//   !           the next operation's error ends this level's reading rather than being caught
//   P           the current container's coding path
//   )           ends the reading of this level (a nested value); a level whose reading fails is
//               left at its ')'
// On a keyed container:
//   d<key><type> decode   p<key><type> decodeIfPresent   z<key> decodeNil   h<key> contains
//   a allKeys   g singleKey   k<key> nestedContainer   l<key> nestedUnkeyedContainer
// On an unkeyed container:
//   d<type> decode   p<type> decodeIfPresent   z decodeNil   e isAtEnd   C count   i currentIndex
//   k nestedContainer   l nestedUnkeyedContainer
// On a single-value container: d<type> decode   z decodeNil
// Types: b Bool, i Int, j Int8, u UInt, f Double, s String, t Date, n a scripted value (its reading
// follows the script to its ')'), v [Double], D [Date], V [String], w [scripted], o Int?, O scripted?,
// B Data

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::Decoder;
using Foundation::DecodingError;

enum class Key { a, b, o, s, x, list, empty, quoted };
constexpr auto codingKeyTable(Key) {
  return std::to_array<std::string_view>({"a", "b", "o", "s", "x", "list", "", "q\""});
}
constexpr std::size_t keyCount = 8;

// The script being followed, and what the reading made of it so far.
struct Run {
  std::string_view script;
  std::size_t at = 0;
  std::string log;
  int depth = 0;

  [[nodiscard]] bool done() const { return at >= script.size(); }
  unsigned char next() { return done() ? 0 : static_cast<unsigned char>(script[at++]); }
  // Past the rest of a level whose reading failed: the script goes on after its ')'.
  void skipLevel() {
    while (!done() && next() != ')') {
    }
  }
};
Run run;

// Each reading starts the script anew: a reading from the text that starts over from the tree runs it
// again from the top.
struct Level {
  Level() {
    if (run.depth++ == 0) {
      run.at = 0;
      run.log.clear();
    }
  }
  ~Level() { --run.depth; }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
};

std::string bits(double value) { return std::to_string(std::bit_cast<std::uint64_t>(value)); }

struct Scripted;

std::string describe(bool value) { return value ? "true" : "false"; }
std::string describe(std::int64_t value) { return std::to_string(value); }
std::string describe(std::int8_t value) { return std::to_string(value); }
std::string describe(std::uint64_t value) { return std::to_string(value); }
std::string describe(double value) { return "d" + bits(value); }
std::string describe(const std::string& value) { return "'" + value + "'" + std::to_string(value.size()); }
std::string describe(Foundation::Date value) { return "t" + bits(value.timeIntervalSinceReferenceDate()); }
std::string describe(const Foundation::Data& value) {
  std::string text = "B";
  for (const std::uint8_t byte : value) text += std::to_string(byte) + ".";
  return text;
}
std::string describe(const Scripted&) { return "{}"; }
template <class T>
std::string describe(const std::vector<T>& values) {
  std::string text = "[";
  for (const auto& value : values) text += describe(value) + ",";
  return text + "]";
}
template <class T>
std::string describe(const std::optional<T>& value) {
  return value ? "?" + describe(*value) : "nil";
}

struct Scripted {
  explicit Scripted(const Decoder& decoder);
};

// Calls `read` with the type the script names next.
template <class Read>
void withType(unsigned char code, Read read) {
  switch (code % 15) {
    case 0: return read(std::type_identity<bool>());
    case 1: return read(std::type_identity<std::int64_t>());
    case 2: return read(std::type_identity<std::int8_t>());
    case 3: return read(std::type_identity<std::uint64_t>());
    case 4: return read(std::type_identity<double>());
    case 5: return read(std::type_identity<std::string>());
    case 6: return read(std::type_identity<Foundation::Date>());
    case 7: return read(std::type_identity<Scripted>());
    case 8: return read(std::type_identity<std::vector<double>>());
    case 9: return read(std::type_identity<std::vector<Foundation::Date>>());
    case 10: return read(std::type_identity<std::vector<std::string>>());
    case 11: return read(std::type_identity<std::vector<Scripted>>());
    case 12: return read(std::type_identity<std::optional<std::int64_t>>());
    case 13: return read(std::type_identity<std::optional<Scripted>>());
    default: return read(std::type_identity<Foundation::Data>());
  }
}

// The script's letters for the types, read as their codes; any other byte is a code of its own.
unsigned char typeCode(unsigned char byte) {
  constexpr std::string_view letters = "bijufstnvDVwoOB";
  const auto found = letters.find(static_cast<char>(byte));
  return found == std::string_view::npos ? byte : static_cast<unsigned char>(found);
}

template <class K>
K keyFor(unsigned char code) {
  const auto text = codingKeyTable(Key{})[code % keyCount];
  if constexpr (std::same_as<K, AnyCodingKey>) {
    return AnyCodingKey(std::string(text));
  } else {
    return static_cast<K>(code % keyCount);
  }
}
unsigned char keyCode(unsigned char byte) {
  return byte >= '0' && byte <= '9' ? static_cast<unsigned char>(byte - '0') : byte;
}

template <class K>
std::string keyText(const K& key) {
  return std::string(Foundation::codingKeyStringValue(key));
}

using Keyed = Foundation::KeyedDecodingContainer<Key>;
using AnyKeyed = Foundation::KeyedDecodingContainer<AnyCodingKey>;
using Unkeyed = Foundation::UnkeyedDecodingContainer;
using Single = Foundation::SingleValueDecodingContainer;
// A container kept open, made where it stays: containers are neither copied nor moved.
template <class C>
struct Made {
  template <class Make>
  explicit Made(Make make) : container(make()) {}
  C container;
};
using Open = std::variant<std::unique_ptr<Made<Keyed>>, std::unique_ptr<Made<AnyKeyed>>,
                          std::unique_ptr<Made<Unkeyed>>, std::unique_ptr<Made<Single>>>;

// The containers a script kept past its decode, however the decode ended.
std::vector<Open> kept;

// One level's reading: the containers it opened, in the order opened; closing takes any of them.
class Reading {
 public:
  explicit Reading(const Decoder& decoder) : decoder_(decoder) {}

  void go() {
    while (!run.done()) {
      const unsigned char op = run.next();
      if (op == ')') return;
      if (op == '!') {
        letThrough_ = true;
        continue;
      }
      const bool letThrough = letThrough_;
      letThrough_ = false;
      run.log += op >= ' ' && op <= '~' ? static_cast<char>(op) : '?';
      try {
        perform(op);
      } catch (const DecodingError& error) {
        run.log += "<" + error.description() + ">";
        if (letThrough) throw;
      }
      run.log += ";";
    }
  }

 private:
  template <class C, class Make>
  void push(Make make) {
    open_.emplace_back(std::make_unique<Made<C>>(make));
    current_ = open_.size() - 1;
  }

  void perform(unsigned char op) {
    switch (op) {
      case 'K': return push<Keyed>([&] { return decoder_.container<Key>(); });
      case 'Q': return push<AnyKeyed>([&] { return decoder_.container<AnyCodingKey>(); });
      case 'U': return push<Unkeyed>([&] { return decoder_.unkeyedContainer(); });
      case 'S': return push<Single>([&] { return decoder_.singleValueContainer(); });
      case 'T': {
        const Key key = keyFor<Key>(keyCode(run.next()));
        if (run.next() % 2 == 0) return push<Keyed>([&] { return decoder_.container<Key>().nestedContainer<Key>(key); });
        return push<Unkeyed>([&] { return decoder_.container<Key>().nestedUnkeyedContainer(key); });
      }
      case '^':
        if (!open_.empty()) current_ = (current_ + open_.size() - 1) % open_.size();
        return;
      case 'x':
      case 'w':
        if (open_.empty()) return;
        if (op == 'w') kept.push_back(std::move(open_[current_]));
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(current_));
        current_ = open_.empty() ? 0 : (current_ == 0 ? 0 : current_ - 1);
        return;
      default: break;
    }
    if (open_.empty()) {
      if (op == 'P') run.log += Foundation::description(decoder_.codingPath());
      return;
    }
    std::visit([&](auto& made) { on(made->container, op); }, open_[current_]);
  }

  template <class K>
  void on(Foundation::KeyedDecodingContainer<K>& keys, unsigned char op) {
    switch (op) {
      case 'd': {
        const K key = keyFor<K>(keyCode(run.next()));
        return withType(typeCode(run.next()), [&]<class T>(std::type_identity<T>) {
          run.log += describe(keys.template decode<T>(key));
        });
      }
      case 'p': {
        const K key = keyFor<K>(keyCode(run.next()));
        return withType(typeCode(run.next()), [&]<class T>(std::type_identity<T>) {
          run.log += describe(keys.template decodeIfPresent<T>(key));
        });
      }
      case 'z': run.log += describe(keys.decodeNil(keyFor<K>(keyCode(run.next())))); return;
      case 'h': run.log += describe(keys.contains(keyFor<K>(keyCode(run.next())))); return;
      case 'a':
        for (const auto& key : keys.allKeys()) run.log += keyText(key) + ",";
        return;
      case 'g': {
        const auto key = keys.singleKey();
        run.log += key ? keyText(*key) : "none";
        return;
      }
      case 'k': return push<Keyed>([&] { return keys.template nestedContainer<Key>(keyFor<K>(keyCode(run.next()))); });
      case 'l': return push<Unkeyed>([&] { return keys.nestedUnkeyedContainer(keyFor<K>(keyCode(run.next()))); });
      case 'P': run.log += Foundation::description(keys.codingPath()); return;
      default: return;
    }
  }

  void on(Unkeyed& items, unsigned char op) {
    switch (op) {
      case 'd':
        return withType(typeCode(run.next()), [&]<class T>(std::type_identity<T>) { run.log += describe(items.decode<T>()); });
      case 'p':
        return withType(typeCode(run.next()),
                        [&]<class T>(std::type_identity<T>) { run.log += describe(items.decodeIfPresent<T>()); });
      case 'z': run.log += describe(items.decodeNil()); return;
      case 'e': run.log += describe(items.isAtEnd()); return;
      case 'C': run.log += std::to_string(items.count().value_or(-1)); return;
      case 'i': run.log += std::to_string(items.currentIndex()); return;
      case 'k': return push<Keyed>([&] { return items.nestedContainer<Key>(); });
      case 'l': return push<Unkeyed>([&] { return items.nestedUnkeyedContainer(); });
      case 'P': run.log += Foundation::description(items.codingPath()); return;
      default: return;
    }
  }

  void on(Single& value, unsigned char op) {
    switch (op) {
      case 'd':
        return withType(typeCode(run.next()), [&]<class T>(std::type_identity<T>) { run.log += describe(value.decode<T>()); });
      case 'z': run.log += describe(value.decodeNil()); return;
      case 'P': run.log += Foundation::description(value.codingPath()); return;
      default: return;
    }
  }

  const Decoder& decoder_;
  std::vector<Open> open_;
  std::size_t current_ = 0;
  bool letThrough_ = false;
};

Scripted::Scripted(const Decoder& decoder) {
  const Level level;
  run.log += "(";
  try {
    Reading(decoder).go();
  } catch (const DecodingError&) {
    run.skipLevel();
    run.log += ")";
    throw;
  }
  run.log += ")";
}

// Every use of a container kept past its decode throws std::logic_error; anything else stops the run.
void expectStale(const char* what, auto use) {
  try {
    use();
  } catch (const std::logic_error&) {
    return;
  } catch (...) {
  }
  std::fprintf(stderr, "a container kept past its decode did not refuse %s\n", what);
  std::abort();
}

template <class K>
void expectStale(Foundation::KeyedDecodingContainer<K>& keys) {
  const K key = keyFor<K>(0);
  expectStale("decode", [&] { (void)keys.template decode<std::int64_t>(key); });
  expectStale("decodeIfPresent", [&] { (void)keys.template decodeIfPresent<std::string>(key); });
  expectStale("decodeNil", [&] { (void)keys.decodeNil(key); });
  expectStale("contains", [&] { (void)keys.contains(key); });
  expectStale("allKeys", [&] { (void)keys.allKeys(); });
  expectStale("singleKey", [&] { (void)keys.singleKey(); });
  expectStale("nestedContainer", [&] { (void)keys.template nestedContainer<Key>(key); });
  expectStale("nestedUnkeyedContainer", [&] { (void)keys.nestedUnkeyedContainer(key); });
  expectStale("codingPath", [&] { (void)keys.codingPath(); });
}
void expectStale(Unkeyed& items) {
  expectStale("isAtEnd", [&] { (void)items.isAtEnd(); });
  expectStale("count", [&] { (void)items.count(); });
  expectStale("decode", [&] { (void)items.decode<double>(); });
  expectStale("decodeIfPresent", [&] { (void)items.decodeIfPresent<Scripted>(); });
  expectStale("decodeNil", [&] { (void)items.decodeNil(); });
  expectStale("nestedContainer", [&] { (void)items.nestedContainer<Key>(); });
  expectStale("nestedUnkeyedContainer", [&] { (void)items.nestedUnkeyedContainer(); });
  expectStale("codingPath", [&] { (void)items.codingPath(); });
}
void expectStale(Single& value) {
  expectStale("decode", [&] { (void)value.decode<std::string>(); });
  expectStale("decodeNil", [&] { (void)value.decodeNil(); });
  expectStale("codingPath", [&] { (void)value.codingPath(); });
}

// Tries the containers kept past the decode just ended, then lets them go.
void expectKeptStale() {
  for (auto& container : kept) std::visit([](auto& made) { expectStale(made->container); }, container);
  kept.clear();
}

std::string outcome(std::span<const std::uint8_t> text, bool fromTree) {
  struct TriesKept {
    ~TriesKept() { expectKeptStale(); }
  } const triesKept;  // after the decode, however it ends
  try {
    if (fromTree) {
      (void)Decoder::decode<Scripted>(Foundation::JSONDecoder::read(text), Foundation::CodingFormat::json());
    } else {
      (void)Foundation::JSONDecoder().decode<Scripted>(text);
    }
    return run.log;
  } catch (const DecodingError& error) {
    // Text that is not JSON is refused before the tree is read: what a reading from the text did on the
    // way to learning it does not count.
    const bool notJSON = error.context().debugDescription == "The given data was not valid JSON.";
    return "error " + error.description() + (notJSON ? std::string() : " after " + run.log);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  run.script = input.substr(0, newline);
  const std::span<const std::uint8_t> text(data + newline + 1, size - newline - 1);
  const std::string fromText = outcome(text, false);
  const std::string fromTree = outcome(text, true);
  if (fromText != fromTree) {
    std::fprintf(stderr, "from the text: %.*s\nfrom the tree: %.*s\n", static_cast<int>(fromText.size()), fromText.data(),
                 static_cast<int>(fromTree.size()), fromTree.data());
    std::abort();
  }
  return 0;
}
