// Writes with one Encodable type that follows a script, through JSONEncoder and PropertyListEncoder,
// next to a model of what the script writes under the platform's rules: containers that share what
// they write into, entries replaced under live nested containers, containers of temporaries, kept past
// their value or asked again, two kinds of container, values that write into the container that holds
// them, failing writes caught or passed on, values that write nothing, and depth. Every operation must
// fail exactly where the model says, at the path it says; what is written must be taken by an
// independent reader (simdjson, libplist) and read back by our own decoder to the model's tree, bit for
// bit, and to the types written (bytes as Data, texts holding NUL whole). The keys the script writes are also archived with NSKeyedArchiver, which must refuse exactly the
// keys it cannot hold and read back the rest. A script may go on after the encoding has returned, through
// the containers it kept, into the value tree the encoder gave, which it reshapes with values from
// inside it; that tree must then be what the model says, and write and read back as such. Under the
// sanitizers no pattern may touch memory it does not own.
//
// The input is the script. Each byte is an operation on the current level (the value being encoded);
// some take the next bytes as operands:
//   K U S       take the encoder's keyed, unkeyed or single-value container; it becomes the top one
//   T<key>      a keyed container nested in a temporary keyed container
//   k<key> l<key>  on a keyed top: nestedContainer, nestedUnkeyedContainer
//   n m         on an unkeyed top: nestedContainer, nestedUnkeyedContainer
//   e<key><value>  on a keyed top: encode; e<value> on an unkeyed or single-value top
//   z<key>      encodeNil (z alone on an unkeyed or single-value top)
//   p           drops the top container;  r  the bottom container becomes the top
//   h           keeps the top container past this level;  H  brings the last kept one back as the top
//   P C         checks the top's coding path; an unkeyed top's count
//   <           the next operation acts on the enclosing level (the value that holds this one)
//   !           the next operation's error ends this level rather than being caught
//   @           at the top level: the encoding returns here, and the rest of the script runs after it
//               on the containers kept ('h'), the last kept one on top (all but K U S T, which need an
//               encoder), and on the tree the encoder gave:
//   c<n> v<n>   the tree becomes a copy of its n-th child (mod its count), or that child moved out
//   = ~         the tree is assigned itself, or moved into itself: it stays as it is
// Values: i an integer, f a double from a table (NaN among them), s a text from a table (one not
// UTF-8 among them), b a boolean, d bytes, 0 nil, v a [Double], N<n> a value nested n levels deep, and
// (<length> a scripted value: its script is the next <length> bytes.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <plist/plist.h>
#include <simdjson.h>

#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/JSON/JSONEncoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"
#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"
#include "Platform/Foundation/Text/UTF8.hpp"

namespace {

using Foundation::AnyCodingKey;
using Foundation::CodingValue;
using Foundation::Encoder;
using Foundation::EncodingError;
using Keyed = Foundation::KeyedEncodingContainer<AnyCodingKey>;
using Unkeyed = Foundation::UnkeyedEncodingContainer;
using Single = Foundation::SingleValueEncodingContainer;
using Path = std::vector<std::string>;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "writing orders: %s\n", what.c_str());
  std::abort();
}

const std::string keys[] = {"a", "b", "c", std::string(40, 'k'), "$x", "\xC3\xA9", std::string("n\0l", 3), "\xFF",
                            std::string("k\0", 2)};
const double numbers[] = {0, -0.0, 1.5, -2, 1e300, 5e-324, 86400.5, std::nan(""), 0.1};
const std::string texts[] = {"", "t", "q\"\\/\n", std::string(30, 's'), "\xE2\x82\xAC", std::string("a\0b", 3),
                             "x\xED\xA0\x80"};
const Foundation::Data bytes[] = {{}, {1, 2, 3, 255}, {0}};

// The model: containers are shared nodes, as the platform's reference objects are.
struct Node;
using Ref = std::shared_ptr<Node>;
struct Node {
  enum class Kind { scalar, array, dictionary } kind = Kind::scalar;
  CodingValue scalar;
  std::vector<std::pair<std::string, Ref>> entries;
  std::vector<Ref> elements;
};
Ref scalar(CodingValue value) { return std::make_shared<Node>(Node{Node::Kind::scalar, std::move(value), {}, {}}); }
Ref container(Node::Kind kind) { return std::make_shared<Node>(Node{kind, {}, {}, {}}); }

struct ModelError {
  Path path;
};

enum class State { empty, keyed, unkeyed, single };

// One value being encoded: the encoder the real type got, and the model's record of it.
struct Level {
  Encoder* encoder = nullptr;
  Path path;
  State state = State::empty;
  Ref value;
  bool finished = false;
};

struct Slot {
  std::unique_ptr<Keyed> keyed;
  std::unique_ptr<Unkeyed> unkeyed;
  std::unique_ptr<Single> single;
  Ref node;                 // the keyed or unkeyed container's node
  Level* level = nullptr;   // the single-value container's level
  Path path;
  // Writes of this container under way: a container is not destroyed inside its own call (no object
  // can be), so the script may not drop it then.
  std::shared_ptr<int> busy = std::make_shared<int>(0);
};

struct Busy {
  std::shared_ptr<int> count;
  explicit Busy(std::shared_ptr<int> slot) : count(std::move(slot)) { ++*count; }
  ~Busy() { --*count; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

struct Run {
  std::string_view script;
  const Foundation::CodingFormat* format = nullptr;
  std::deque<Level> levels;           // every level, kept for the containers that outlive theirs
  std::vector<Level*> active;         // the levels being encoded, innermost last
  std::map<Level*, std::vector<Slot>> slots;
  std::vector<Slot> kept;
  std::map<std::string, std::int64_t> archived;  // the last integer written under each key
  bool json() const { return format->datesAsNumbers; }
  // After the encoding has returned ('@'): what the script does then, and the tree the encoder gave
  // with the model's node for it.
  std::optional<std::string_view> late;
  CodingValue* tree = nullptr;
  Ref top;
};
Run* run = nullptr;

bool sameRoot(const Path& a, const Foundation::CodingPath& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t index = 0; index < a.size(); ++index) {
    if (a[index] != b[index].stringValue()) return false;
  }
  return true;
}

std::string show(const Path& path) {
  std::string text;
  for (const auto& step : path) text += "/" + step;
  return text;
}

Path below(Path path, std::string step) {
  path.push_back(std::move(step));
  return path;
}
std::string indexStep(std::size_t index) { return "Index " + std::to_string(index); }

// Runs the real operation and the model's, and checks that both fail or neither; an error is passed
// on when `passOn`.
template <class Real, class Model>
void both(const char* what, Real real, Model model, bool passOn) {
  std::optional<ModelError> expected;
  try {
    model();
  } catch (const ModelError& error) {
    expected = error;
  }
  std::optional<EncodingError> actual;
  try {
    real();
  } catch (const EncodingError& error) {
    actual = error;
  }
  if (expected.has_value() != actual.has_value()) {
    fail(std::string(what) + ": the model " + (expected ? "fails at " + show(expected->path) : "succeeds") +
         ", the encoder " + (actual ? "fails: " + actual->context().debugDescription : "succeeds"));
  }
  if (actual && !sameRoot(expected->path, actual->context().codingPath)) {
    fail(std::string(what) + ": fails at " + Foundation::description(actual->context().codingPath) + ", the model at " +
         show(expected->path));
  }
  if (actual && passOn) throw *actual;
}

struct Script;
void follow(std::string_view script, Encoder* encoder, const Path& path, std::vector<Slot> kept = {});

struct Script {
  std::string_view script;
  void encode(Encoder& encoder) const {
    const Path path = pathOf(encoder);
    follow(script, &encoder, path);
  }
  static Path pathOf(const Encoder& encoder) {
    Path path;
    for (const auto& key : encoder.codingPath()) path.push_back(key.stringValue());
    return path;
  }
};

// A value nested `levels` deep, in dictionaries under "a".
struct Nesting {
  int levels;
  void encode(Encoder& encoder) const {
    auto inner = encoder.container<AnyCodingKey>();
    if (levels > 1) inner.encode(Nesting{levels - 1}, AnyCodingKey("a"));
  }
};

// At most maximumDepth containers nest, and a value lies at most maximumDepth keys deep, in the innermost.
void checkDepth(const Path& path, bool container = false) {
  if (path.size() >= Encoder::maximumDepth + (container ? 0 : 1)) throw ModelError{path};
}

// The value the script names at `at`, encoded by the real container through `encode` and by the model
// into the node it returns.
struct Value {
  char code = 'i';
  std::size_t pick = 0;
  std::string_view script;  // a scripted value's own script
};

Value readValue(std::string_view script, std::size_t& at) {
  Value value;
  value.code = at < script.size() ? script[at++] : 'i';
  const unsigned char operand = at < script.size() ? static_cast<unsigned char>(script[at++]) : 0;
  value.pick = operand;
  if (value.code == '(') {
    const std::size_t length = std::min<std::size_t>(operand, script.size() - at);
    value.script = script.substr(at, length);
    at += length;
  }
  return value;
}

Ref modelValue(const Value& value, const Path& path);

// The model's level for a scripted value: the script runs in the real encoding, so the model's part is
// made there; here it is found again.
Ref modelScripted(Level& level) {
  if (level.state != State::empty) return level.value;
  checkDepth(level.path, true);  // nothing written is an empty dictionary, a container of its own
  return container(Node::Kind::dictionary);
}

// `precheck` is what the model refuses before the value is encoded at all.
template <class Encode>
void encodeValue(const char* what, const Value& value, const Path& path, bool passOn, Encode encode,
                 const std::function<void(Ref)>& store, const std::function<void()>& precheck = [] {}) {
  const auto modelled = [&]() -> Ref {
    precheck();
    return modelValue(value, path);
  };
  switch (value.code) {
    case 'i': {
      const auto number = static_cast<std::int64_t>(value.pick) - 100;
      return both(what, [&] { encode(number); }, [&] { store(modelled()); }, passOn);
    }
    case 'f': {
      const double number = numbers[value.pick % std::size(numbers)];
      return both(what, [&] { encode(number); }, [&] { store(modelled()); }, passOn);
    }
    case 's': {
      const std::string& text = texts[value.pick % std::size(texts)];
      return both(what, [&] { encode(text); }, [&] { store(modelled()); }, passOn);
    }
    case 'b': return both(what, [&] { encode(value.pick % 2 == 1); }, [&] { store(modelled()); }, passOn);
    case 'd': {
      const Foundation::Data& data = bytes[value.pick % std::size(bytes)];
      return both(what, [&] { encode(data); }, [&] { store(modelled()); }, passOn);
    }
    case '0': return both(what, [&] { encode(std::optional<int>()); }, [&] { store(modelled()); }, passOn);
    case 'v': {
      std::vector<double> values;
      for (std::size_t index = 0; index < value.pick % 4; ++index) values.push_back(numbers[(value.pick + index) % std::size(numbers)]);
      return both(what, [&] { encode(values); }, [&] { store(modelled()); }, passOn);
    }
    case 'N': {
      const int levels = static_cast<int>(value.pick) * 3;
      return both(what, [&] { encode(Nesting{levels}); }, [&] { store(modelled()); }, passOn);
    }
    default: break;
  }
  // A scripted value: the real encoding runs the script and makes the model's level as it goes, so the
  // model's outcome is known only afterwards.
  std::optional<EncodingError> actual;
  Level* made = nullptr;
  const std::size_t before = run->levels.size();
  try {
    encode(Script{value.script});
  } catch (const EncodingError& error) {
    actual = error;
  }
  if (run->levels.size() > before) made = &run->levels[before];
  std::optional<ModelError> expected;
  try {
    precheck();
    if (made == nullptr) fail("a scripted value was not encoded");
    if (made->finished) {
      store(modelScripted(*made));
    } else {
      throw ModelError{made->path};  // the level ended on an error passed on
    }
  } catch (const ModelError& error) {
    expected = error;
  }
  if (expected.has_value() != actual.has_value()) {
    fail(std::string(what) + " of a scripted value: the model " + (expected ? "fails" : "succeeds") + ", the encoder " +
         (actual ? "fails: " + actual->context().debugDescription : "succeeds"));
  }
  if (actual && passOn) throw *actual;
}

Ref modelValue(const Value& value, const Path& path) {
  switch (value.code) {
    case 'i': return scalar(CodingValue::integer(static_cast<std::int64_t>(value.pick) - 100));
    case 'f': {
      const double number = numbers[value.pick % std::size(numbers)];
      if (!std::isfinite(number) && run->json()) throw ModelError{path};
      return scalar(CodingValue::real(number));
    }
    case 's': {
      const std::string& text = texts[value.pick % std::size(texts)];
      if (!Foundation::detail::isValidUTF8(text)) throw ModelError{path};
      return scalar(CodingValue::string(text));
    }
    case 'b': return scalar(CodingValue::boolean(value.pick % 2 == 1));
    case 'd': return scalar(CodingValue::data(bytes[value.pick % std::size(bytes)]));
    case '0': return scalar(CodingValue::null());
    case 'v': {
      checkDepth(path, true);
      Ref array = container(Node::Kind::array);
      for (std::size_t index = 0; index < value.pick % 4; ++index) {
        Value element{'f', value.pick + index, {}};
        array->elements.push_back(modelValue(element, below(path, indexStep(index))));
      }
      return array;
    }
    case 'N': {
      const int levels = static_cast<int>(value.pick) * 3;
      Path at = path;
      Ref top = container(Node::Kind::dictionary);
      Ref inner = top;
      for (int level = 1;; ++level) {
        checkDepth(at, true);
        if (level >= levels) break;
        Ref next = container(Node::Kind::dictionary);
        inner->entries.emplace_back("a", next);
        inner = next;
        at.push_back("a");
      }
      return top;
    }
    default: fail("not a plain value");
  }
}

Ref* entryOf(Node& node, const std::string& key) {
  for (auto& [name, value] : node.entries) {
    if (name == key) return &value;
  }
  return nullptr;
}

void assign(Node& node, const std::string& key, Ref value) {
  if (Ref* entry = entryOf(node, key)) {
    *entry = std::move(value);
  } else {
    node.entries.emplace_back(key, std::move(value));
  }
}

void checkKey(const std::string& key, const Path& path) {
  if (!Foundation::detail::isValidUTF8(key)) throw ModelError{path};
}

// The model of asking a level's encoder for a container of `kind`.
Ref modelContainer(Level& level, Node::Kind kind) {
  const State wanted = kind == Node::Kind::dictionary ? State::keyed : State::unkeyed;
  if (level.state == State::empty) {
    checkDepth(level.path, true);
    level.state = wanted;
    level.value = container(kind);
  } else if (level.state == State::single && level.value->kind == kind) {
    level.state = wanted;
  } else if (level.state != wanted) {
    throw ModelError{level.path};
  }
  return level.value;
}

Ref modelNested(Node& parent, const std::string& key, const Path& path, Node::Kind kind) {
  checkKey(key, path);
  checkDepth(path, true);
  Ref* entry = entryOf(parent, key);
  if (entry == nullptr) {
    parent.entries.emplace_back(key, container(kind));
    return parent.entries.back().second;
  }
  if ((*entry)->kind != kind) throw ModelError{path};
  return *entry;
}

// The model of a deep copy: nodes of its own, which no container shares.
Ref copied(const Ref& node) {
  Ref copy = std::make_shared<Node>(Node{node->kind, node->scalar, {}, {}});
  for (const auto& [key, value] : node->entries) copy->entries.emplace_back(key, copied(value));
  for (const auto& element : node->elements) copy->elements.push_back(copied(element));
  return copy;
}

// The `pick`-th child (mod their count) of the tree's top, and the model's; nothing for a top without
// any.
std::optional<std::pair<CodingValue*, Ref*>> childOfTop(unsigned char pick) {
  Node& model = *run->top;
  const std::size_t count = model.kind == Node::Kind::array ? model.elements.size() : model.entries.size();
  if (model.kind == Node::Kind::scalar || count == 0) return std::nullopt;
  const std::size_t index = pick % count;
  if (auto* elements = run->tree->get<CodingValue::Array>(); elements && model.kind == Node::Kind::array) {
    if (elements->size() != count) fail("the tree's top holds " + std::to_string(elements->size()) + " elements, the model's " + std::to_string(count));
    return std::pair{&(*elements)[index], &model.elements[index]};
  }
  if (auto* entries = run->tree->get<CodingValue::Dictionary>(); entries && model.kind == Node::Kind::dictionary) {
    if (entries->size() != count || (*entries)[index].first != model.entries[index].first) fail("the tree's top holds other entries than the model's");
    return std::pair{&(*entries)[index].second, &model.entries[index].second};
  }
  fail("the tree's top is of another kind than the model's");
}

void follow(std::string_view script, Encoder* encoder, const Path& path, std::vector<Slot> kept) {
  Level& level = run->levels.emplace_back();
  level.encoder = encoder;
  level.path = path;
  run->active.push_back(&level);
  run->slots[&level] = std::move(kept);
  struct Leave {
    Level& level;
    ~Leave() {
      // Its containers go with it, but for those kept and those whose own call is under way.
      for (Slot& slot : run->slots[&level]) {
        if (*slot.busy > 0) run->kept.push_back(std::move(slot));
      }
      run->slots.erase(&level);
      run->active.pop_back();
    }
  } leave{level};

  std::size_t at = 0;
  bool passOn = false;
  bool outward = false;
  const auto next = [&]() -> unsigned char { return at < script.size() ? static_cast<unsigned char>(script[at++]) : 0; };
  const auto readKey = [&] { return keys[next() % std::size(keys)]; };
  while (at < script.size()) {
    const char op = static_cast<char>(next());
    Level& here = outward && run->active.size() > 1 ? *run->active[run->active.size() - 2] : level;
    outward = false;
    auto& own = run->slots[&here];
    Slot* top = own.empty() ? nullptr : &own.back();
    const bool caught = !passOn;
    passOn = false;
    const auto push = [&](Slot slot) { own.push_back(std::move(slot)); };
    if (here.encoder == nullptr && (op == 'K' || op == 'U' || op == 'S' || op == 'T')) {
      if (op == 'T') (void)next();
      continue;  // after the encoding, there is no encoder to ask
    }
    switch (op) {
      case '!': passOn = true; break;
      case '<': outward = true; break;
      case 'K': {
        Slot slot;
        slot.path = here.path;
        both("keyed", [&] { slot.keyed.reset(new Keyed(here.encoder->container<AnyCodingKey>())); },
             [&] { slot.node = modelContainer(here, Node::Kind::dictionary); }, !caught);
        if (slot.keyed) push(std::move(slot));
        break;
      }
      case 'U': {
        Slot slot;
        slot.path = here.path;
        both("unkeyed", [&] { slot.unkeyed.reset(new Unkeyed(here.encoder->unkeyedContainer())); },
             [&] { slot.node = modelContainer(here, Node::Kind::array); }, !caught);
        if (slot.unkeyed) push(std::move(slot));
        break;
      }
      case 'S': {
        Slot slot;
        slot.path = here.path;
        slot.level = &here;
        slot.single.reset(new Single(here.encoder->singleValueContainer()));
        push(std::move(slot));
        break;
      }
      case 'T': {
        const std::string key = readKey();
        Slot slot;
        slot.path = below(here.path, key);
        both("temporary",
             [&] { slot.keyed.reset(new Keyed(here.encoder->container<AnyCodingKey>().nestedContainer<AnyCodingKey>(AnyCodingKey(key)))); },
             [&] {
               Ref parent = modelContainer(here, Node::Kind::dictionary);
               slot.node = modelNested(*parent, key, slot.path, Node::Kind::dictionary);
             },
             !caught);
        if (slot.keyed) push(std::move(slot));
        break;
      }
      case 'k':
      case 'l': {
        const std::string key = readKey();
        if (top == nullptr || !top->keyed) break;
        Slot slot;
        slot.path = below(top->path, key);
        const auto kind = op == 'k' ? Node::Kind::dictionary : Node::Kind::array;
        Ref parent = top->node;
        both("nested under a key",
             [&] {
               // A key made for the call, gone when it returns.
               if (op == 'k') {
                 slot.keyed.reset(new Keyed(top->keyed->nestedContainer<AnyCodingKey>(AnyCodingKey(std::string(key)))));
               } else {
                 slot.unkeyed.reset(new Unkeyed(top->keyed->nestedUnkeyedContainer(AnyCodingKey(std::string(key)))));
               }
             },
             [&] { slot.node = modelNested(*parent, key, slot.path, kind); }, !caught);
        if (slot.keyed || slot.unkeyed) push(std::move(slot));
        break;
      }
      case 'n':
      case 'm': {
        if (top == nullptr || !top->unkeyed) break;
        Slot slot;
        slot.path = below(top->path, indexStep(top->node->elements.size()));
        Ref parent = top->node;
        both("nested in an array",
             [&] {
               if (op == 'n') {
                 slot.keyed.reset(new Keyed(top->unkeyed->nestedContainer<AnyCodingKey>()));
               } else {
                 slot.unkeyed.reset(new Unkeyed(top->unkeyed->nestedUnkeyedContainer()));
               }
             },
             [&] {
               checkDepth(slot.path, true);
               parent->elements.push_back(container(op == 'n' ? Node::Kind::dictionary : Node::Kind::array));
               slot.node = parent->elements.back();
             },
             !caught);
        if (slot.keyed || slot.unkeyed) push(std::move(slot));
        break;
      }
      case 'e': {
        if (top == nullptr) break;
        const Busy writing(top->busy);
        if (top->keyed) {
          const std::string key = readKey();
          const Value value = readValue(script, at);
          if (value.code == 'i') run->archived[key] = static_cast<std::int64_t>(value.pick) - 100;
          Keyed* keyed = top->keyed.get();
          Ref node = top->node;
          const Path place = below(top->path, key);
          encodeValue("keyed encode", value, place, !caught, [&](const auto& written) { keyed->encode(written, AnyCodingKey(key)); },
                      [&](Ref stored) {
                        checkKey(key, place);
                        assign(*node, key, std::move(stored));
                      },
                      [&] { checkDepth(place); });
        } else if (top->unkeyed) {
          const Value value = readValue(script, at);
          Unkeyed* unkeyed = top->unkeyed.get();
          Ref node = top->node;
          const Path place = below(top->path, indexStep(node->elements.size()));
          encodeValue("unkeyed encode", value, place, !caught, [&](const auto& written) { unkeyed->encode(written); },
                      [&](Ref stored) { node->elements.push_back(std::move(stored)); }, [&] { checkDepth(place); });
        } else {
          const Value value = readValue(script, at);
          Single* single = top->single.get();
          Level* owner = top->level;
          const Path place = top->path;
          const auto checkState = [owner, place] {
            if (owner->state == State::keyed || owner->state == State::unkeyed) throw ModelError{place};
          };
          // The state is looked at before the value is encoded and again after it.
          encodeValue("single value", value, place, !caught, [&](const auto& written) { single->encode(written); },
                      [&](Ref stored) {
                        checkState();
                        if (!owner->finished) {
                          owner->value = std::move(stored);
                          owner->state = State::single;
                        }
                      },
                      checkState);
        }
        break;
      }
      case 'z': {
        if (top == nullptr) break;
        if (top->keyed) {
          const std::string key = readKey();
          const Path place = below(top->path, key);
          Ref node = top->node;
          both("keyed nil", [&] { top->keyed->encodeNil(AnyCodingKey(key)); },
               [&] {
                 checkDepth(place);
                 checkKey(key, place);
                 assign(*node, key, scalar(CodingValue::null()));
               },
               !caught);
        } else if (top->unkeyed) {
          Ref node = top->node;
          const Path place = below(top->path, indexStep(node->elements.size()));
          both("unkeyed nil", [&] { top->unkeyed->encodeNil(); },
               [&] {
                 checkDepth(place);
                 node->elements.push_back(scalar(CodingValue::null()));
               },
               !caught);
        } else {
          Level* owner = top->level;
          const Path place = top->path;
          both("single nil", [&] { top->single->encodeNil(); },
               [&] {
                 if (owner->state == State::keyed || owner->state == State::unkeyed) throw ModelError{place};
                 if (!owner->finished) {
                   owner->value = scalar(CodingValue::null());
                   owner->state = State::single;
                 }
               },
               !caught);
        }
        break;
      }
      case 'p':
        if (!own.empty() && *own.back().busy == 0) own.pop_back();
        break;
      case 'r':
        if (own.size() > 1) {
          Slot bottom = std::move(own.front());
          own.erase(own.begin());
          own.push_back(std::move(bottom));
        }
        break;
      case 'h':
        if (!own.empty() && run->kept.size() < 8) {
          run->kept.push_back(std::move(own.back()));
          own.pop_back();
        }
        break;
      case 'H':
        if (!run->kept.empty()) {
          own.push_back(std::move(run->kept.back()));
          run->kept.pop_back();
        }
        break;
      case 'P':
        if (top != nullptr) {
          const auto given = top->keyed ? top->keyed->codingPath() : top->unkeyed ? top->unkeyed->codingPath() : top->single->codingPath();
          if (!sameRoot(top->path, given)) fail("coding path " + Foundation::description(given) + ", the model's " + show(top->path));
        }
        break;
      case '@':
        if (&level == &run->levels.front() && run->late) {
          run->late = script.substr(at);
          at = script.size();
        }
        break;
      case 'c':
      case 'v': {
        if (run->tree == nullptr) break;  // its operand is read only after the encoding
        const unsigned char pick = next();
        const auto child = childOfTop(pick);
        if (!child) break;
        if (op == 'c') {
          *run->tree = *child->first;  // a copy: nothing kept writes into it
          run->top = copied(*child->second);
        } else {
          *run->tree = std::move(*child->first);  // what was there is null
          Ref taken = std::exchange(*child->second, scalar(CodingValue::null()));
          run->top = std::move(taken);
        }
        break;
      }
      case '=':
      case '~':
        if (run->tree != nullptr) {
          CodingValue& same = *run->tree;
          if (op == '=') {
            *run->tree = std::as_const(same);
          } else {
            *run->tree = std::move(same);
          }
        }
        break;
      case 'C':
        if (top != nullptr && top->unkeyed && static_cast<std::size_t>(top->unkeyed->count()) != top->node->elements.size()) {
          fail("count " + std::to_string(top->unkeyed->count()) + ", the model's " + std::to_string(top->node->elements.size()));
        }
        break;
      default: break;
    }
  }
  level.finished = true;
}

// The model's tree as the format stores it.
CodingValue stored(const Ref& node, bool json) {
  switch (node->kind) {
    case Node::Kind::array: {
      CodingValue::Array elements;
      for (const auto& element : node->elements) elements.push_back(stored(element, json));
      return CodingValue::array(std::move(elements));
    }
    case Node::Kind::dictionary: {
      CodingValue::Dictionary entries;
      for (const auto& [key, value] : node->entries) entries.emplace_back(key, stored(value, json));
      return CodingValue::dictionary(std::move(entries));
    }
    case Node::Kind::scalar: break;
  }
  if (const auto* data = node->scalar.get<Foundation::Data>(); data && json) {
    return Foundation::detail::boxData(*data, Foundation::CodingFormat::json());
  }
  return node->scalar;
}

// Equal bit for bit; a JSON number read back may be an integer where a whole double was written.
bool same(const CodingValue& read, const CodingValue& model) {
  if (const double* written = model.get<double>()) {
    if (const double* back = read.get<double>()) return std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(*written);
    if (const auto* integer = read.get<std::int64_t>()) {
      return static_cast<double>(*integer) == *written && !(*written == 0 && std::signbit(*written));
    }
    return false;
  }
  if (read.kind() != model.kind()) return false;
  if (const auto* elements = model.get<CodingValue::Array>()) {
    const auto& back = *read.get<CodingValue::Array>();
    if (back.size() != elements->size()) return false;
    for (std::size_t index = 0; index < back.size(); ++index) {
      if (!same(back[index], (*elements)[index])) return false;
    }
    return true;
  }
  if (const auto* entries = model.get<CodingValue::Dictionary>()) {
    const auto& back = *read.get<CodingValue::Dictionary>();
    if (back.size() != entries->size()) return false;
    for (std::size_t index = 0; index < back.size(); ++index) {
      if (back[index].first != (*entries)[index].first || !same(back[index].second, (*entries)[index].second)) return false;
    }
    return true;
  }
  return read == model;
}

// Reads what was written back through the Decoder as the model's types ask for it: a dictionary through
// a keyed container, an array through an unkeyed one, each value as its own type (bytes as Data), and
// fails on anything that differs from the model.
struct ReadBack {
  static inline const CodingValue* expected = nullptr;

  explicit ReadBack(const Foundation::Decoder& decoder) {
    const CodingValue& model = *expected;
    if (const auto* entries = model.get<CodingValue::Dictionary>()) {
      const auto keyed = decoder.container<AnyCodingKey>();
      if (keyed.allKeys().size() != entries->size()) fail("a dictionary reads back with other keys");
      for (const auto& [key, value] : *entries) {
        const AnyCodingKey codingKey(key);
        check(value, [&](auto type) { return keyed.decode<typename decltype(type)::type>(codingKey); },
              [&] { return keyed.decodeNil(codingKey); });
      }
    } else if (const auto* elements = model.get<CodingValue::Array>()) {
      auto items = decoder.unkeyedContainer();
      if (items.count() != std::optional<int>(static_cast<int>(elements->size()))) fail("an array reads back otherwise long");
      for (const auto& element : *elements) {
        check(element, [&](auto type) { return items.decode<typename decltype(type)::type>(); },
              [&] { return items.decodeNil(); });
      }
    } else {
      const auto single = decoder.singleValueContainer();
      check(model, [&](auto type) { return single.decode<typename decltype(type)::type>(); },
            [&] { return single.decodeNil(); });
    }
  }

  template <class T>
  using Type = std::type_identity<T>;

  template <class Read, class IsNil>
  static void check(const CodingValue& model, Read read, IsNil isNil) {
    const auto expect = [](bool same) {
      if (!same) fail("a value reads back otherwise");
    };
    switch (model.kind()) {
      case CodingValue::Kind::null: return expect(isNil());
      case CodingValue::Kind::boolean: return expect(read(Type<bool>()) == *model.get<bool>());
      case CodingValue::Kind::integer: return expect(read(Type<std::int64_t>()) == *model.get<std::int64_t>());
      case CodingValue::Kind::unsignedInteger: return expect(read(Type<std::uint64_t>()) == *model.get<std::uint64_t>());
      case CodingValue::Kind::real:
        return expect(std::bit_cast<std::uint64_t>(read(Type<double>())) == std::bit_cast<std::uint64_t>(*model.get<double>()));
      case CodingValue::Kind::date:
        return expect(std::bit_cast<std::uint64_t>(read(Type<Foundation::Date>()).timeIntervalSinceReferenceDate()) ==
                      std::bit_cast<std::uint64_t>(model.get<Foundation::Date>()->timeIntervalSinceReferenceDate()));
      case CodingValue::Kind::string: return expect(read(Type<std::string>()) == *model.get<std::string>());
      case CodingValue::Kind::data: return expect(read(Type<Foundation::Data>()) == *model.get<Foundation::Data>());
      case CodingValue::Kind::array:
      case CodingValue::Kind::dictionary: {
        const CodingValue* enclosing = std::exchange(expected, &model);
        (void)read(Type<ReadBack>());
        expected = enclosing;
        return;
      }
      case CodingValue::Kind::bigNumber: break;
    }
    fail("the model holds a number no encoder writes");
  }
};

// Both ways back: the decoder's value tree against the model as the format stores it, and the types
// the model holds read through the Decoder.
template <class Decode>
void expectReadBack(const CodingValue& tree, const CodingValue& asStored, const CodingValue& typed, Decode decode,
                    const std::string& what) {
  if (!same(tree, asStored)) fail(what + " reads back otherwise");
  ReadBack::expected = &typed;
  try {
    (void)decode();
  } catch (const Foundation::DecodingError& error) {
    fail(what + " does not read back as its types: " + error.context().debugDescription);
  }
  ReadBack::expected = nullptr;
}

bool holdsNul(const CodingValue& value) {
  if (const auto* text = value.get<std::string>()) return text->find('\0') != std::string::npos;
  if (const auto* elements = value.get<CodingValue::Array>()) {
    for (const auto& element : *elements) {
      if (holdsNul(element)) return true;
    }
  }
  if (const auto* entries = value.get<CodingValue::Dictionary>()) {
    for (const auto& [key, element] : *entries) {
      if (key.find('\0') != std::string::npos || holdsNul(element)) return true;
    }
  }
  return false;
}

// The bytes of a tree that the encoder gave, as its format's encoder writes them.
Foundation::Data writeTree(const CodingValue& tree, bool json) {
  if (json) return Foundation::JSONEncoder::write(tree);
  Foundation::detail::refuseFragment(tree, Foundation::detail::encodedTypeName<Script>());
  return Foundation::PropertyListEncoder::write(tree);
}

// What was written, against the model's tree at `top` (its level `state`): written exactly when the
// model says, taken by the independent reader, and read back to the model.
void checkWritten(const std::optional<Foundation::Data>& written, const std::optional<std::string>& error,
                  const Ref& top, bool json, const char* when) {
  std::optional<CodingValue> model;
  if (top) model = stored(top, false);
  if (model && !json) {
    const auto kind = model->kind();
    if (kind != CodingValue::Kind::array && kind != CodingValue::Kind::dictionary && kind != CodingValue::Kind::data) model.reset();
  }
  if (model.has_value() != written.has_value()) {
    fail(std::string(json ? "JSON" : "property list") + when + ": the model " + (model ? "writes" : "fails") + ", the encoder " +
         (written ? "writes" : "fails: " + *error));
  }
  if (!written) return;
  if (json) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(Foundation::stringView(*written));
    simdjson::dom::element element;
    if (parser.parse(padded).get(element) != simdjson::SUCCESS) fail("simdjson refuses " + std::string(Foundation::stringView(*written)));
    // The value tree holds bytes as the base64 text they are written as.
    expectReadBack(Foundation::JSONDecoder::read(*written), stored(top, true), *model, [&] {
      return Foundation::JSONDecoder().decode<ReadBack>(*written);
    }, "JSON " + std::string(Foundation::stringView(*written)) + when);
    return;
  }
  // libplist cuts a text at its first NUL, and stops the process on some that run on past one.
  if (!holdsNul(*model)) {
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(written->data()), static_cast<std::uint32_t>(written->size()), &root);
    if (root == nullptr) fail(std::string("libplist refuses the property list") + when);
    plist_free(root);
  }
  expectReadBack(Foundation::PropertyListDecoder::read(*written), *model, *model, [&] {
    return Foundation::PropertyListDecoder().decode<ReadBack>(*written);
  }, std::string("the property list") + when);
}

// The script through one format; gives the integers it wrote under keys.
std::map<std::string, std::int64_t> write(std::string_view script, const Foundation::CodingFormat& format) {
  Run state;
  state.script = script;
  state.format = &format;
  run = &state;
  const bool json = &format == &Foundation::CodingFormat::json();
  // A script that may go on after the encoding keeps the tree, which the format's encoder would drop
  // once written, and writes it as that encoder does.
  if (script.find('@') != std::string_view::npos) state.late.emplace();
  std::optional<CodingValue> tree;
  std::optional<Foundation::Data> written;
  std::optional<std::string> error;
  try {
    if (state.late) {
      tree = Encoder::encode(Script{script}, format);
      written = writeTree(*tree, json);
    } else {
      written = json ? Foundation::JSONEncoder().encode(Script{script}) : Foundation::PropertyListEncoder().encode(Script{script});
    }
  } catch (const EncodingError& thrown) {
    error = thrown.context().debugDescription;
  }
  if (state.levels.empty()) fail("the script was not run");
  Level& top = state.levels.front();
  const Ref encoded = top.finished && top.state != State::empty ? top.value : nullptr;
  if (!tree) {
    // Containers kept past their level are let go before the tree is compared: they may still write.
    state.kept.clear();
    checkWritten(written, error, encoded, json, "");
    return state.archived;
  }
  // What was written is the tree as it was then; the script goes on, and the tree must follow the model.
  checkWritten(written, error, encoded, json, "");
  state.tree = &*tree;
  state.top = encoded;
  follow(*state.late, nullptr, {}, std::move(state.kept));
  state.kept.clear();
  if (!same(*tree, stored(state.top, json))) fail("the tree after the encoding is not the model's");
  written.reset();
  error.reset();
  try {
    written = writeTree(*tree, json);
  } catch (const EncodingError& thrown) {
    error = thrown.context().debugDescription;
  }
  checkWritten(written, error, state.top, json, " after the encoding");
  return state.archived;
}

// The integers the script wrote under keys, archived: the keys an archive cannot hold are refused,
// the others read back.
struct Entries final : Foundation::NSSecureCoding {
  const std::map<std::string, std::int64_t>* values = nullptr;
  static const Foundation::NSCodingClass& codingClass() {
    static const Foundation::NSCodingClass entries{
        "Entries", {"Entries", "NSObject"}, [](Foundation::NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
          for (const auto& [key, value] : *expected) {
            if (coder.decodeInt64ForKey(key) != value) fail("the archive reads back otherwise under " + key);
          }
          return std::make_shared<Entries>();
        }};
    return entries;
  }
  static inline const std::map<std::string, std::int64_t>* expected = nullptr;
  const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }
  void encodeWithCoder(Foundation::NSCoder& coder) const override {
    for (const auto& [key, value] : *values) {
      const bool holdable = Foundation::detail::isValidUTF8(key) && key.find('\0') == std::string::npos;
      try {
        coder.encodeInt64(value, key);
        if (!holdable) fail("the archiver took a key it cannot hold");
      } catch (const Foundation::NSCoderError&) {
        if (holdable) fail("the archiver refused the key " + key);
      }
    }
  }
};

void archive(const std::map<std::string, std::int64_t>& written) {
  std::map<std::string, std::int64_t> holdable;
  for (const auto& [key, value] : written) {
    if (Foundation::detail::isValidUTF8(key) && key.find('\0') == std::string::npos) holdable.emplace(key, value);
  }
  Entries entries;
  entries.values = &written;
  const auto data = Foundation::NSKeyedArchiver::archivedDataWithRootObject(entries, true);
  Entries::expected = &holdable;
  if (!Foundation::NSKeyedUnarchiver::unarchivedObjectOfClass<Entries>(Entries::codingClass(), data)) {
    fail("the archive does not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const auto archived = write(script, Foundation::CodingFormat::json());
  (void)write(script, Foundation::CodingFormat::propertyList());
  run = nullptr;
  archive(archived);
  return 0;
}
