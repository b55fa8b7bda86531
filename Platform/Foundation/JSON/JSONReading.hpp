#pragma once
// The shared Decoder's second kind of stored value: a place in a JSON text that is read as the
// Decodable types ask for it, straight from the parser, rather than from a value tree made first.
// JSONDecoder starts such a reading; the containers call the functions below. Internal to the coders.
//
// The parser reads forward. A container reads its object's fields in the order the type asks for
// them and goes back to the object's start only for a field it has passed; numbers and literals are
// read again where they start. What one forward pass cannot give (a text or a container read a second
// time, a container used again after a deeper one moved the parser, a count after the first element,
// any fault the parser finds) gives the reading up: the decode starts over from the value tree, which
// holds every number as a reading from the text does, so that what a decode gives never depends on
// the order a type reads in (see JSONReading::startOver). What a type never reads is checked as JSON
// before the decode is done.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Coding/AnyCodingKey.hpp"
#include "Platform/Foundation/Coding/CodingPath.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Time/Date.hpp"

namespace Foundation::detail {

struct TypeNameView;
using Node = CodingPathNode;
class JSONReading;
class JSONContainer;

// A value at its place in the text: the parser's value, held opaquely. `consumed` tells whether it
// has been read (and so checked) as a whole.
struct JSONValue {
  alignas(8) std::byte state[24];
  JSONReading* reading = nullptr;
  bool consumed = false;
  bool emptyObject = false;  // an empty object read again after the parser passed it
  // The top object or array of a text, which the parser's scalar readings must not be given: they are
  // made for values within one.
  bool root = false;
};

// How far past a text's end the parser reads.
inline constexpr std::size_t jsonPadding = 64;

// One reading of JSON texts at a time, keeping the parser's buffers and the containers between texts.
class JSONReading {
 public:
  using Visit = void (*)(void* context, JSONValue& top);

  JSONReading();
  JSONReading(const JSONReading&) = delete;
  JSONReading& operator=(const JSONReading&) = delete;
  ~JSONReading();

  // Hands the top value of the UTF-8 `text` to `visit`; `room` bytes past its end may be read, and
  // with jsonPadding of them the text is read where it is. Afterwards, needsValidation tells whether
  // some of the text was not read (or not read to its end) and must still be checked as JSON.
  void read(std::span<const std::uint8_t> text, std::size_t room, Visit visit, void* context);
  // The value tree of a text already known to be JSON, every number in it as a reading from the text
  // has it.
  [[nodiscard]] CodingValue tree(std::span<const std::uint8_t> text, std::size_t room);
  // Gives the reading up: the decode starts over from the value tree, and nothing touches the parser
  // again (every reading of this one starts over too). Where the parser finds a fault, or a value is
  // asked for in a way that one forward pass cannot give.
  [[noreturn, gnu::cold]] void startOver();
  bool abandoned = false;
  bool needsValidation = false;
  std::size_t textSize = 0;
  const char* textEnd = nullptr;  // of the text being read, as the parser has it
  std::size_t roomLeft = 0;       // bytes that arrays may still be sized for ahead of their elements
  // Where the parser stands in the text being read; null where it cannot say.
  [[nodiscard]] const char* location() const noexcept;

  JSONContainer& acquire();
  // A container over an empty object, of which any number may be open at once.
  JSONContainer& emptyObject();
  void release(JSONContainer& container) noexcept;
  // Before each use of a container: those opened after it and still open can no longer be read.
  void use(JSONContainer& container);
  // Whether containers opened after this one are still open.
  [[nodiscard]] bool openAbove(const JSONContainer& container) const noexcept;
  // When the top object's end is passed: whether the text ends there.
  void topEnded();

 private:
  class State;
  void grow();  // one more container in the pool, up to the depth allowed
  std::unique_ptr<State> state_;
};

// Whether `token` is a number by JSON's grammar, whatever its magnitude.
[[nodiscard]] bool isJSONNumber(std::string_view token) noexcept;

// dataCorrupted at the top: "The given data was not valid JSON.", for `reason`.
[[noreturn]] void throwNotJSON(std::string reason);

// Thrown where the text cannot be read forward in the order asked for; the decode then starts over
// from a value tree. Never seen by the Decodable types' callers.
struct JSONFallback {};

[[nodiscard]] bool jsonIsNull(JSONValue& value);  // reads the value when it is null
[[nodiscard]] bool jsonBool(JSONValue& value, const Node& node);
[[nodiscard]] std::int64_t jsonSigned(JSONValue& value, const Node& node, TypeNameView type, std::int64_t minimum,
                                      std::int64_t maximum);
[[nodiscard]] std::uint64_t jsonUnsigned(JSONValue& value, const Node& node, TypeNameView type,
                                         std::uint64_t maximum);
[[nodiscard]] double jsonDouble(JSONValue& value, const Node& node);
[[nodiscard]] Date jsonDate(JSONValue& value, const Node& node);
[[nodiscard]] std::string jsonString(JSONValue& value, const Node& node);
[[nodiscard]] Data jsonData(JSONValue& value, const Node& node);  // from a base64 text

enum class ContainerPlace;
// Containers over an object or an array; each is closed once, in the reverse order of opening.
[[nodiscard]] JSONContainer& jsonOpenObject(JSONValue& value, const Node& node, ContainerPlace place);
[[nodiscard]] JSONContainer& jsonOpenArray(JSONValue& value, const Node& node, ContainerPlace place);
void jsonClose(JSONContainer& container) noexcept;

// Objects. Fields are numbered in text order; a key repeated keeps its first field.
[[nodiscard]] std::size_t jsonKeyCount(JSONContainer& object);  // distinct keys
[[nodiscard]] std::string_view jsonKey(JSONContainer& object, std::size_t position);  // the position-th distinct key
// Every distinct key, in order, appended to `keys`.
void jsonAllKeys(JSONContainer& object, std::vector<AnyCodingKey>& keys);
[[nodiscard]] std::optional<std::size_t> jsonFind(JSONContainer& object, std::string_view key);
// The value of a field that jsonFind gave, handed out to be read.
[[nodiscard]] JSONValue& jsonField(JSONContainer& object, std::size_t field);

// A bit that every key of the same length and first byte shares: a key whose bit is not among those
// of the keys recorded is none of them.
[[nodiscard]] constexpr std::uint64_t jsonKeyBit(std::string_view text) noexcept {
  const unsigned first = text.empty() ? 0 : static_cast<unsigned char>(text.front());
  return std::uint64_t{1} << ((text.size() * 7 + first) & 63);
}

// A key asked for, with what a reading needs to know of it: its bit, and whether it is written in
// JSON as it stands (no quote or backslash in it). Made once for a key set's own keys.
struct JSONAskedKey {
  std::string_view text;
  std::uint64_t bit;
  bool plain;
};
[[nodiscard]] constexpr JSONAskedKey jsonAskedKey(std::string_view text) noexcept {
  // A loop rather than a search for either byte: keys are short, and read by the hundred thousand.
  bool plain = true;
  for (const char c : text) plain &= c != '"' && c != '\\';
  return {text, jsonKeyBit(text), plain};
}

// The value under `key` handed out to be read, found as jsonFind finds it; null when there is none.
// Fields asked for in the order they stand are found without a search.
[[nodiscard]] JSONValue* jsonTake(JSONContainer& object, const JSONAskedKey& key);
// The same for a key known only at run time.
[[nodiscard]] JSONValue* jsonTake(JSONContainer& object, std::string_view key);
// The key of the field whose value was handed out last.
[[nodiscard]] std::string_view jsonHandedOutKey(JSONContainer& object);

// Arrays, read in order.
[[nodiscard]] std::size_t jsonCount(JSONContainer& array);
// Once the first jsonRoomSample elements or more are read (handed out, or read in a run of numbers): how
// many elements of `elementSize` bytes to make room for, as many as the rest of the text would hold at
// the rate of those first ones, unless that much room would be out of proportion to the text (four times
// its size for one array, eight for all its arrays together); none in a short text. Counting the elements
// first would cost a reading of them all.
inline constexpr std::size_t jsonRoomSample = 64;
[[nodiscard]] std::size_t jsonRoomFor(JSONContainer& array, std::size_t elementSize);
[[nodiscard]] bool jsonAtEnd(JSONContainer& array);
[[nodiscard]] JSONValue& jsonElement(JSONContainer& array);  // the current element
void jsonNext(JSONContainer& array);                          // past the current element
// The next element, handed out to be read; null at the end. Mixes with the three above.
[[nodiscard]] JSONValue* jsonNextElement(JSONContainer& array);
// Reads on while the elements are numbers that fit a double, at most `capacity` of them, into
// `numbers`; gives how many. An element of another kind is left as the current one.
[[nodiscard]] std::size_t jsonNextDoubles(JSONContainer& array, double* numbers, std::size_t capacity);

}  // namespace Foundation::detail
