#include "Platform/Foundation/JSON/JSONReading.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <simdjson.h>

#include "Platform/Foundation/Coding/Decoder.hpp"
#include "Platform/Foundation/Coding/KeyIndex.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"

namespace Foundation::detail {

namespace ondemand = simdjson::ondemand;
static_assert(sizeof(ondemand::value) <= sizeof(JSONValue::state) && alignof(ondemand::value) <= 8);
static_assert(jsonPadding >= simdjson::SIMDJSON_PADDING);

namespace {

ondemand::value& parserValue(JSONValue& value) {
  return *std::launder(reinterpret_cast<ondemand::value*>(value.state));
}

// A parser value copied in the widths the parser writes it in: copied as one wide block just after
// the parser made it, it would wait for those writes to reach the cache. Every byte is copied, in
// whatever order its members stand.
static_assert(std::is_trivially_copyable_v<ondemand::value> && sizeof(ondemand::value) == 24);
[[gnu::always_inline]] inline void copyParserValue(void* to, const ondemand::value& from) noexcept {
  const auto* source = reinterpret_cast<const unsigned char*>(&from);
  auto* target = static_cast<unsigned char*>(to);
  std::uint64_t first = 0;
  std::uint32_t second = 0;
  std::uint32_t third = 0;
  std::uint64_t fourth = 0;
  std::memcpy(&first, source, 8);
  std::memcpy(&second, source + 8, 4);
  std::memcpy(&third, source + 12, 4);
  std::memcpy(&fourth, source + 16, 8);
  std::memcpy(target, &first, 8);
  std::memcpy(target + 8, &second, 4);
  std::memcpy(target + 12, &third, 4);
  std::memcpy(target + 16, &fourth, 8);
}

void setParserValue(JSONValue& slot, const ondemand::value& value, JSONReading* reading) {
  copyParserValue(slot.state, value);
  slot.reading = reading;
  slot.consumed = slot.emptyObject = slot.root = false;
}

// The parser's result, or, where it reports a fault, the reading given up: the value tree then says
// what the text is.
template <class T>
T checked(JSONReading& reading, simdjson::simdjson_result<T>&& result) {
  T value;
  if (std::move(result).get(value) != simdjson::SUCCESS) [[unlikely]] reading.startOver();
  return value;
}

ondemand::json_type kindOf(JSONValue& value) { return checked(*value.reading, parserValue(value).type()); }

// Every reading of a value first asks whether the reading still stands: once given up, the parser is
// not touched again, whatever the caller does after catching what gave it up.
[[gnu::always_inline]] inline void requireStanding(const JSONValue& value) {
  if (value.reading->abandoned) [[unlikely]] value.reading->startOver();
}

// The same, for the readings that give the parser a value as a number before asking its kind: whether
// they must ask first.
[[gnu::always_inline]] inline bool readsAsNumber(const JSONValue& value) {
  requireStanding(value);
  return !value.root;
}

// A text or a container is read from the text once: reading one a second time (a text twice, a value
// tried as one container and then as another) starts over from the value tree. Numbers and literals
// are read again from where they start, which changes nothing.
[[gnu::always_inline]] inline void requireUnread(const JSONValue& value) {
  if (value.consumed || value.reading->abandoned) [[unlikely]] value.reading->startOver();
}

// A value of the same kind as the JSON value, for the tree's readers to report the mismatch with.
CodingValue probe(ondemand::json_type kind) {
  switch (kind) {
    case ondemand::json_type::array: return CodingValue::array();
    case ondemand::json_type::object: return CodingValue::dictionary();
    case ondemand::json_type::number: return CodingValue::integer(0);
    case ondemand::json_type::string: return CodingValue::string({});
    case ondemand::json_type::boolean: return CodingValue::boolean(false);
    case ondemand::json_type::null: break;
  }
  return CodingValue::null();
}

// The number's text as it stands in the JSON text.
std::string_view numberToken(ondemand::value& value) {
  std::string_view token = value.raw_json_token();
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
    token.remove_suffix(1);
  return token;
}

// What a number token is by JSON's grammar: not a number, a whole number written without a fraction
// or exponent, or a number with one.
enum class NumberForm { invalid, whole, real };

NumberForm numberForm(std::string_view token) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < token.size() && token[at] >= '0' && token[at] <= '9') ++at;
    return at - start;
  };
  if (at < token.size() && token[at] == '-') ++at;
  const std::size_t start = at;
  const std::size_t integerDigits = digits();
  if (integerDigits == 0 || (integerDigits > 1 && token[start] == '0')) return NumberForm::invalid;
  NumberForm form = NumberForm::whole;
  if (at < token.size() && token[at] == '.') {
    ++at;
    if (digits() == 0) return NumberForm::invalid;
    form = NumberForm::real;
  }
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    if (digits() == 0) return NumberForm::invalid;
    form = NumberForm::real;
  }
  return at == token.size() ? form : NumberForm::invalid;
}

// A number written with more exponent digits than the parser reads, as a double: read again with its
// exponent's leading zeros dropped, or, where the exponent is still beyond any double, zero when
// its digits are all zero or the exponent is negative (it underflows). None when it overflows, or
// when the number is not of that kind.
std::optional<double> longExponentValue(std::string_view token) {
  const std::size_t mark = token.find_first_of("eE");
  if (mark == std::string_view::npos) return std::nullopt;
  const std::string_view significand = token.substr(0, mark);
  std::string_view exponent = token.substr(mark + 1);
  const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) exponent.remove_prefix(1);
  const std::size_t firstDigit = exponent.find_first_not_of('0');
  exponent.remove_prefix(firstDigit == std::string_view::npos ? exponent.size() : firstDigit);
  const bool negative = significand.front() == '-';
  const double zero = negative ? -0.0 : 0.0;
  if (significand.find_first_of("123456789") == std::string_view::npos) return zero;
  if (exponent.size() > 18) return negativeExponent ? std::optional(zero) : std::nullopt;
  std::string shortened(negative ? significand.substr(1) : significand);
  shortened.append(negativeExponent ? "e-" : "e").append(exponent.empty() ? std::string_view("0") : exponent);
  double value = 0;
  const auto [end, error] = std::from_chars(shortened.data(), shortened.data() + shortened.size(), value);
  if (error == std::errc::result_out_of_range) return negativeExponent ? std::optional(zero) : std::nullopt;
  if (error != std::errc() || end != shortened.data() + shortened.size()) return std::nullopt;
  return negative ? -value : value;
}

// A number as the value tree holds it, made in one place for the tree and for the readings from the
// text that the parser does not give as asked, so that both read every number alike: a whole number as
// an integer (-0 as the double it is), a number with a fraction or an exponent as a double, and one
// beyond both as written (a whole number beyond 64 bits with its nearest double, if any).
CodingValue numberValue(JSONReading& reading, ondemand::value& number) {
  const std::string_view token = numberToken(number);
  const NumberForm form = numberForm(token);
  if (form == NumberForm::invalid) reading.startOver();
  double real = 0;
  if (form == NumberForm::whole) {
    std::int64_t integer = 0;
    if (number.get_int64().get(integer) == simdjson::SUCCESS) {
      return integer == 0 && token.front() == '-' ? CodingValue::real(-0.0) : CodingValue::integer(integer);
    }
    std::uint64_t large = 0;
    if (number.get_uint64().get(large) == simdjson::SUCCESS) return CodingValue::unsignedInteger(large);
    const bool near = number.get_double().get(real) == simdjson::SUCCESS;
    return CodingValue::bigNumber(std::string(token), near ? std::optional(real) : std::nullopt);
  }
  if (number.get_double().get(real) == simdjson::SUCCESS) return CodingValue::real(real);
  if (const auto longExponent = longExponentValue(token)) return CodingValue::real(*longExponent);
  return CodingValue::bigNumber(std::string(token), std::nullopt);
}

}  // namespace

// One open object or array, kept in the reading's pool between uses.
class JSONContainer {
 public:
  // Five words to a field: a large object's fields are recorded by the hundred thousand.
  struct Key {
    Key(const char* keyText, std::size_t keySize, const ondemand::value& start, bool isFirst) noexcept
        : text(keyText), size(static_cast<std::uint32_t>(keySize)), consumed(false), first(isFirst) {
      copyParserValue(&value, start);
    }
    const char* text;
    ondemand::value value;  // where the field's value starts, read again from there once passed
    std::uint32_t size;     // the parser reads texts of less than 4 GB
    bool consumed;
    bool first;  // not a repeat of an earlier key
    [[nodiscard]] std::string_view view() const noexcept { return {text, size}; }
    [[nodiscard]] bool is(std::string_view other) const noexcept { return sameText(view(), other); }
  };

  // Its place in the reading's pool, for its life.
  JSONContainer(JSONReading* owner, std::size_t place) : reading(owner), slot(place) {
    value.reading = passed.reading = owner;
  }

  JSONReading* reading;
  std::size_t slot;
  bool inUse = false;
  bool stale = false;  // left for a deeper container and used again: the reading cannot go back
  bool shared = false;  // the reading's one container over passed empty objects
  bool isObject = false;

  // An object's fields: `current` is the field the iterator stands on (-1 before the first), `keys`
  // every field passed so far, `complete` once the iterator has passed them all. `value` is the
  // current field's value; it is `consumed` once read, and must then be read again from the start.
  // `handedOut` is the field whose value was last given to a reader: whether that reading took it
  // whole is learnt at the container's next use, so a field's reading costs no call afterwards.
  ondemand::object object;
  ondemand::object_iterator fields;
  std::ptrdiff_t current = -1;
  std::ptrdiff_t handedOut = -1;
  bool handedOutPassed = false;  // handed out from `passed` rather than `value`
  bool started = false;
  bool complete = false;
  std::vector<Key> keys;
  std::size_t distinct = 0;
  std::size_t unread = 0;  // fields whose value no reader has taken whole
  std::size_t rewalked = 0;  // fields walked again after going back
  std::size_t expected = 0;  // the field after the one found last by its key
  std::uint64_t seen = 0;
  bool deferring = false;  // keys recorded as first, which settleFirsts() then tells apart
  JSONValue value;
  // A field's value read again after the iterator passed it, without going back: a scalar, which the
  // parser reads from where it starts wherever it stands, or an empty object.
  JSONValue passed;

  // An array's elements.
  ondemand::array array;
  ondemand::array_iterator elements;
  bool elementTaken = false;
  bool stepPending = false;
  bool stepped = false;  // past an element: counting would start from where the iterator stands
  std::optional<std::size_t> count;
  std::size_t taken = 0;        // elements handed out so far
  const char* firstAt = nullptr;  // where the first element began

  void startObject(const ondemand::object& opened) {
    object = opened;
    startFields(false);
  }

  // Over an empty object whose place the iterator of its parent has passed: complete from the start.
  void startEmptyObject() { startFields(true); }

  void startFields(bool empty) {
    isObject = true;
    current = handedOut = -1;
    handedOutPassed = false;
    started = complete = empty;
    keys.clear();
    if (index) [[unlikely]] index.reset();
    distinct = 0;
    unread = 0;
    rewalked = expected = 0;
    seen = 0;
    deferring = false;
  }

  void startArray(const ondemand::array& opened) {
    isObject = false;
    array = opened;
    elements = checked(*reading, array.begin());
    elementTaken = stepPending = stepped = false;
    count.reset();
    taken = 0;
    firstAt = nullptr;
  }

  // Learns whether the value last handed out was read whole.
  void settle() noexcept {
    if (handedOut >= 0) {
      if (handedOutPassed ? passed.consumed : current == handedOut && value.consumed) {
        auto& key = keys[static_cast<std::size_t>(handedOut)];
        unread -= key.consumed ? 0 : 1;
        key.consumed = true;
      }
      handedOut = -1;
    }
  }

  // Gives the current field's value to a reader.
  JSONValue& handOut() noexcept {
    handedOut = current;
    handedOutPassed = false;
    return value;
  }

  // Gives field `position`'s value to a reader: where the iterator stands on it, as it is; a scalar or
  // an empty object passed before, from where it starts; anything else after going back to it.
  JSONValue& handOut(std::size_t position) {
    const auto target = static_cast<std::ptrdiff_t>(position);
    if (current == target && !value.consumed) return handOut();
    auto& start = keys[position].value;
    const std::string_view token = start.raw_json_token();
    const char kind = token.empty() ? '\0' : token.front();
    if (keys[position].consumed && (kind == '"' || kind == '{' || kind == '[')) reading->startOver();
    // The token runs up to the next structural character, which closes an empty object.
    const bool emptyObject = kind == '{' && token.data()[token.size()] == '}';
    if ((kind != '{' && kind != '[') || emptyObject) {
      copyParserValue(passed.state, start);
      passed.consumed = false;
      passed.emptyObject = emptyObject;
      handedOut = target;
      handedOutPassed = true;
      return passed;
    }
    seek(position);
    return handOut();
  }

  // Moves to the next field, recording its key the first time; false at the end. The field's value
  // is set in `value`, unread.
  [[gnu::noinline]] bool advance() { return step(nullptr) != Step::end; }

  enum class Step { end, field, asked };  // `asked`: a field seen for the first time, under the key asked for
  // The same, kept in the caller: in the usual keyed read, a call's register saves cost as much as the step.
  // `asked` is the key a reader asks for next, when it is known not to be among those recorded.
  [[gnu::always_inline]] Step step(const JSONAskedKey* asked) {
    if (!started) {
      fields = checked(*reading, object.begin());
      started = true;
    } else {
      if (!value.consumed) passUnread();
      ++fields;
    }
    if (!(fields != fields)) {  // the iterator answers whether it is still open whatever it is compared with
      if (!complete && slot == 0) reading->topEnded();
      complete = true;
      current = static_cast<std::ptrdiff_t>(keys.size());
      return Step::end;
    }
    auto result = *fields;
    if (result.error() != simdjson::SUCCESS) [[unlikely]] reading->startOver();
    ondemand::field& field = result.value_unsafe();
    ++current;
    const Step found = static_cast<std::size_t>(current) == keys.size() ? record(field, asked) : Step::field;
    copyParserValue(value.state, field.value());
    value.consumed = value.emptyObject = false;
    return found;
  }

  // Before the iterator steps over the current field's value unread. The parser's step over a text
  // followed by a colon takes the text for a key and goes on as if in an object, so that the rest of
  // what it steps over is checked with the whole text, even if the field is read later.
  [[gnu::noinline]] void passUnread() {
    const std::string_view token = parserValue(value).raw_json_token();
    if (!token.empty() && token.front() == '"' && token.data()[token.size()] == ':') reading->needsValidation = true;
  }

  // Positions of fields, or `none`: a std::optional would go through memory at each hand-over.
  static constexpr std::size_t none = static_cast<std::size_t>(-1);

  [[nodiscard]] std::size_t recorded(std::string_view text) {
    // A key whose bit is clear in `seen` has not been recorded, which spares comparing it with every key.
    if ((seen & jsonKeyBit(text)) == 0) return none;
    if (keys.size() > indexedFrom) return indexed(text);
    for (std::size_t position = 0; position < keys.size(); ++position) {
      if (keys[position].first && keys[position].is(text)) return position;
    }
    return none;
  }

  // Whether `text`, the key of the field about to be recorded, is the first under it: as recorded() tells,
  // and past indexedFrom fields through the index, which takes the field in at once.
  [[gnu::always_inline]] bool firstUnder(std::string_view text) {
    if (!index && (keys.size() <= indexedFrom || (seen & jsonKeyBit(text)) == 0)) [[likely]]
      return recorded(text) == none;
    return firstUnderIndexed(text);
  }
  [[gnu::noinline]] bool firstUnderIndexed(std::string_view text) {
    FieldIndex& keyed = keyIndex();
    const bool first = keyed.add(keys, text, keys.size());
    keyed.covered = keys.size() + 1;  // the field is recorded next
    return first;
  }

  // Past this many fields, keys are found through an index, so that reading a large object by its keys
  // takes time in proportion to it; fewer are compared one by one, which costs less than any index.
  static constexpr std::size_t indexedFrom = 16;

  // The fields of the distinct keys by their keys' texts.
  struct FieldIndex {
    // The key of a recorded field, for the index to compare with.
    struct KeyOf {
      const std::vector<Key>& recordedKeys;
      std::string_view operator()(std::size_t field) const noexcept { return recordedKeys[field].view(); }
    };
    [[nodiscard]] std::size_t find(const std::vector<Key>& recordedKeys, std::string_view text) const noexcept {
      return fields.find(KeyOf{recordedKeys}, text, keyHash(text));
    }
    // Takes in field `field` under `text` unless a field under it is in already; whether it was taken.
    bool add(const std::vector<Key>& recordedKeys, std::string_view text, std::size_t field) {
      return fields.add(KeyOf{recordedKeys}, text, keyHash(text), field);
    }
    KeyIndex fields;
    std::size_t covered = 0;          // the fields taken in (or found repeated) so far
    std::vector<std::size_t> firsts;  // the fields of the distinct keys, in order, where keys repeat
  };
  std::unique_ptr<FieldIndex> index;  // made the first time it is needed in an object

  // The index, with every field recorded so far taken in.
  [[gnu::noinline]] FieldIndex& keyIndex() {
    if (!index) index = std::make_unique<FieldIndex>();
    for (; index->covered < keys.size(); ++index->covered) {
      const auto& key = keys[index->covered];
      if (key.first) (void)index->add(keys, key.view(), index->covered);
    }
    return *index;
  }

  // Reads on to the object's end, recording its keys, and then tells the repeated ones apart at once: the
  // number of keys known, the index is made for it rather than grown step by step, as when allKeys()
  // lists a large object.
  void readToEnd() {
    const std::size_t from = keys.size();
    readOnFromLast();
    deferring = true;
    while (step(nullptr) != Step::end) {
    }
    deferring = false;
    settleFirsts(from);
  }

  // Of the fields from `from` on, recorded as first under their keys, those whose key an earlier field
  // holds are repeats. The index, where one is needed later, takes them in as it is used.
  void settleFirsts(std::size_t from) {
    findRepeatedKeys(
        keys.size(), [this](std::size_t field) { return keys[field].view(); },
        [this, from](std::size_t field) {
          if (field < from || !keys[field].first) return;
          keys[field].first = false;
          --distinct;
        });
  }

  // A recorded field under `text` in a large object: the one after the field found last, as keys asked
  // for in their stored order (after allKeys(), say) stand, or any through the index.
  [[gnu::noinline]] std::size_t indexed(std::string_view text) {
    std::size_t field = expected;
    if (field >= keys.size() || !keys[field].first || !keys[field].is(text)) field = keyIndex().find(keys, text);
    if (field != none) expected = field + 1;
    return field;
  }

  // The field of the position-th distinct key.
  [[gnu::always_inline]] std::size_t distinctField(std::size_t position) {
    if (distinct == keys.size()) [[likely]] return position;  // no key repeated
    return repeatedKeysField(position);
  }
  [[gnu::noinline]] std::size_t repeatedKeysField(std::size_t position) {
    auto& firsts = keyIndex().firsts;
    if (firsts.size() != distinct) {
      firsts.clear();
      for (std::size_t field = 0; field < keys.size(); ++field) {
        if (keys[field].first) firsts.push_back(field);
      }
    }
    return firsts[position];
  }

  // Kept in the field step: once per field, a call's register saves cost as much as the rest of it.
  // A field under the key asked for is the first under it, without a search.
  [[gnu::always_inline]] Step record(ondemand::field& field, const JSONAskedKey* asked) {
    const char* raw = field.key().raw();
    // The key asked for, written without escapes, is known by its bytes and the quote after them,
    // without a search for the key's end.
    if (asked != nullptr && asked->plain) {
      const std::size_t size = asked->text.size();
      if (raw + size < reading->textEnd && raw[size] == '"' && sameBytes(raw, asked->text.data(), size)) {
        ++distinct;
        seen |= asked->bit;
        keys.emplace_back(raw, size, field.value(), true);  // made in place, not copied from the stack
        ++unread;
        return Step::asked;
      }
    }
    const char* end = quoteOrEscape(raw);
    const std::string_view text =
        *end == '"' ? std::string_view(raw, static_cast<std::size_t>(end - raw)) : escapedKey(field);
    const bool isAsked = asked != nullptr && sameText(text, asked->text);
    const bool first = isAsked || deferring || firstUnder(text);
    if (first) {
      ++distinct;
      seen |= isAsked ? asked->bit : jsonKeyBit(text);
    }
    keys.emplace_back(text.data(), text.size(), field.value(), first);
    ++unread;
    return isAsked ? Step::asked : Step::field;
  }

  // The first quote or backslash from `text` on, eight bytes at a time: the parser's buffer goes on
  // well past any quote in the text.
  static const char* quoteOrEscape(const char* text) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101U;
    constexpr std::uint64_t highs = 0x8080808080808080U;
    const auto bytesOf = [](std::uint64_t word, unsigned char byte) {
      const std::uint64_t matched = word ^ (ones * byte);  // zero where the byte is
      // Exact up to the first zero byte, which is all that is asked.
      return (matched - ones) & ~matched & highs;
    };
    for (;; text += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text, sizeof word);
      if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // first byte lowest
      if (const std::uint64_t found = bytesOf(word, '"') | bytesOf(word, '\\'))
        return text + std::countr_zero(found) / 8;
    }
  }

  // A key written with escapes: its text as the parser unescapes it.
  [[gnu::noinline]] std::string_view escapedKey(ondemand::field& field) { return checked(*reading, field.unescaped_key()); }

  void restart() {
    (void)checked(*reading, object.reset());
    started = false;
    current = -1;
  }

  // Stands on field `position`, which has been passed before.
  void seek(std::size_t position) {
    const auto target = static_cast<std::ptrdiff_t>(position);
    if (current == target && !value.consumed) return;
    if (current >= target) {
      // Going back: first learn where the object ends, which is cheap from its last field read, and
      // saves reading over it all again when the container is closed.
      if (!complete && current + 1 == static_cast<std::ptrdiff_t>(keys.size())) {
        while (advance()) {
        }
      }
      // Going back walks the fields again up to the one asked for: past a few times the object's length
      // (a large object read against its order), the value tree reads on in time in proportion to it.
      rewalked += position;
      if (rewalked > 4 * keys.size() + 256) reading->startOver();
      restart();
    }
    while (current < target) {
      if (!advance()) reading->startOver();  // the object changed under its reader
    }
  }

  // Stands on the last field recorded, from where the iterator reads on to fields not seen yet.
  void readOnFromLast() {
    const auto last = static_cast<std::ptrdiff_t>(keys.size()) - 1;
    if (current < last) seek(keys.size() - 1);
  }

  // The field whose first key is `key`: among those recorded, else read on from the last field passed,
  // recording keys, until it turns up.
  std::size_t find(std::string_view key) {
    if (const std::size_t field = recorded(key); field != none) return field;
    if (complete) return none;
    readOnFromLast();
    while (advance()) {
      if (keys.back().first && keys.back().is(key)) return keys.size() - 1;
    }
    return none;
  }

  void stepIfPending() {
    if (!stepPending) return;
    if (!value.consumed) reading->needsValidation = true;  // an element no reader took is still to be checked
    ++elements;
    stepPending = elementTaken = false;
    stepped = true;
  }
};

// Where the entries of the objects being read into a tree are gathered, one room for each level open,
// kept between texts: an object's entries are moved once into a dictionary made for their number, not
// moved again each time it would grow. The keys are views of the text, or of the parser's copies of those
// written with escapes, which last as long as the document is read, and a room is left empty once its
// object is made.
struct TreeRooms {
  using Entries = std::vector<std::pair<std::string_view, CodingValue>>;
  std::deque<Entries> levels;  // which a level added leaves where they are
  std::size_t depth = 0;
};

class JSONReading::State {
 public:
  // The empty container's slot is above every other, so that its use marks none of them stale.
  explicit State(JSONReading* owner) : empty(owner, std::numeric_limits<std::size_t>::max() - 1) {
    empty.inUse = true;
    empty.shared = true;
    empty.startEmptyObject();
  }
  ondemand::parser parser;
  // Over every empty object passed by the parser: one that nothing can change, outside the pool, since
  // reading it never moves the parser.
  JSONContainer empty;
  std::vector<std::unique_ptr<JSONContainer>> containers;
  std::size_t depth = 0;
  ondemand::document* document = nullptr;
  bool endedAtTop = false;  // the text ended where the top object did
  TreeRooms treeRooms;
};

const char* JSONReading::location() const noexcept {
  const char* at = nullptr;
  return state_->document != nullptr && state_->document->current_location().get(at) == simdjson::SUCCESS ? at : nullptr;
}

void JSONReading::grow() {
  auto& pool = *state_;
  if (pool.depth >= JSONDecoder::maximumDepth) startOver();  // too deep: the tree refuses it
  pool.containers.push_back(std::make_unique<JSONContainer>(this, pool.depth));
}

JSONContainer& JSONReading::emptyObject() {
  // One level deeper than every container open, as any other container would be.
  if (state_->depth >= JSONDecoder::maximumDepth) startOver();
  return state_->empty;
}

// The pool's open containers lie below its depth, the top one always in use.
bool JSONReading::openAbove(const JSONContainer& container) const noexcept { return container.slot + 1 < state_->depth; }

void JSONReading::topEnded() {
  state_->endedAtTop = state_->document->current_location().error() == simdjson::OUT_OF_BOUNDS;
}

JSONReading::JSONReading() : state_(std::make_unique<State>(this)) {}
JSONReading::~JSONReading() = default;

// Both kept in the opening and closing of each container, whose register saves they would double.
[[gnu::always_inline]] inline JSONContainer& JSONReading::acquire() {
  auto& pool = *state_;
  if (pool.depth == pool.containers.size()) [[unlikely]] grow();
  JSONContainer& container = *pool.containers[pool.depth++];
  container.inUse = true;
  container.stale = false;
  return container;
}

[[gnu::always_inline]] inline void JSONReading::release(JSONContainer& container) noexcept {
  container.inUse = false;
  auto& pool = *state_;
  while (pool.depth > 0 && !pool.containers[pool.depth - 1]->inUse) --pool.depth;
}

// Kept in each container step: the usual container is the innermost open one, with nothing to mark.
[[gnu::always_inline]] inline void JSONReading::use(JSONContainer& container) {
  if (container.stale || abandoned) [[unlikely]] startOver();
  auto& pool = *state_;
  if (container.slot + 1 < pool.depth) [[unlikely]] {
    for (std::size_t above = container.slot + 1; above < pool.depth; ++above) pool.containers[above]->stale = true;
  }
}

bool isJSONNumber(std::string_view token) noexcept { return numberForm(token) != NumberForm::invalid; }

namespace {

// A text as the parser takes it: a top that is a number, a text or a literal as the one element of an
// array around it (the parser gives no value for such a top), and copied where there is not room
// enough behind it for the parser to read past its end. Empty when it holds nothing but white space.
struct ParserText {
  ParserText(std::span<const std::uint8_t> text, std::size_t room) {
    const auto* chars = reinterpret_cast<const char*>(text.data());
    std::size_t first = 0;
    while (first < text.size() && (chars[first] == ' ' || chars[first] == '\t' || chars[first] == '\n' || chars[first] == '\r'))
      ++first;
    if (first == text.size()) return;
    scalar = chars[first] != '{' && chars[first] != '[';
    length = text.size() + (scalar ? 2 : 0);
    json = chars;
    if (scalar || room < simdjson::SIMDJSON_PADDING) {
      copy.reset(new char[length + simdjson::SIMDJSON_PADDING]);
      char* out = copy.get();
      if (scalar) *out++ = '[';
      std::memcpy(out, chars, text.size());
      if (scalar) out[text.size()] = ']';
      std::memset(copy.get() + length, 0, simdjson::SIMDJSON_PADDING);
      json = copy.get();
    }
  }
  [[nodiscard]] bool empty() const noexcept { return json == nullptr; }

  const char* json = nullptr;
  std::size_t length = 0;
  bool scalar = false;
  std::unique_ptr<char[]> copy;
};

// Takes a level's room for an object's entries, and gives it back however its reading ends.
class TreeRoom {
 public:
  explicit TreeRoom(TreeRooms& rooms) : rooms_(rooms) {
    if (rooms.depth == rooms.levels.size()) rooms.levels.emplace_back();
    entries_ = &rooms.levels[rooms.depth++];
  }
  TreeRoom(const TreeRoom&) = delete;
  TreeRoom& operator=(const TreeRoom&) = delete;
  ~TreeRoom() {
    entries_->clear();
    --rooms_.depth;
  }
  TreeRooms::Entries& operator*() const noexcept { return *entries_; }

 private:
  TreeRooms& rooms_;
  TreeRooms::Entries* entries_;
};

// The tree of a value of a text known to be JSON: every value read, each number by numberValue.
CodingValue treeOf(JSONReading& reading, TreeRooms& rooms, ondemand::value& value) {
  switch (checked(reading, value.type())) {
    case ondemand::json_type::object: {
      const TreeRoom room(rooms);
      auto& gathered = *room;
      for (auto result : checked(reading, value.get_object())) {
        auto field = checked(reading, std::move(result));
        // A key written without escapes is its text as it stands, with no copy made of it.
        const char* raw = field.key().raw();
        const char* end = JSONContainer::quoteOrEscape(raw);
        const std::string_view key = *end == '"' ? std::string_view(raw, static_cast<std::size_t>(end - raw))
                                                 : checked(reading, field.unescaped_key());
        gathered.emplace_back(key, treeOf(reading, rooms, field.value()));
      }
      CodingValue::Dictionary entries;
      entries.reserve(gathered.size());
      takeFirstOfEachKey(
          gathered.size(), [&gathered](std::size_t position) { return gathered[position].first; },
          [&](std::size_t position) {
            entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(gathered[position].first),
                                 std::forward_as_tuple(std::move(gathered[position].second)));
          });
      return CodingValue::dictionary(std::move(entries));
    }
    case ondemand::json_type::array: {
      CodingValue::Array elements;
      for (auto result : checked(reading, value.get_array())) {
        auto element = checked(reading, std::move(result));
        elements.push_back(treeOf(reading, rooms, element));
      }
      return CodingValue::array(std::move(elements));
    }
    case ondemand::json_type::number: return numberValue(reading, value);
    case ondemand::json_type::string: return CodingValue::string(std::string(checked(reading, value.get_string())));
    case ondemand::json_type::boolean: return CodingValue::boolean(checked(reading, value.get_bool()));
    case ondemand::json_type::null: break;
  }
  return CodingValue::null();
}

// The top value of a text; for a scalar top, the one element of the array around it, with `elements`
// left on it.
ondemand::value topValue(JSONReading& reading, ondemand::document& document, const ParserText& text,
                         ondemand::array_iterator& elements) {
  if (!text.scalar) return checked(reading, document.get_value());
  auto array = checked(reading, document.get_array());
  elements = checked(reading, array.begin());
  if (!(elements != elements)) reading.startOver();
  return checked(reading, *elements);
}

// The parser's own limit lies above the decoder's, which the reading keeps itself (JSONReading::grow): the
// parser counts a value inside a container one level deeper than the container, and a build with its
// checks on stops the process at its limit. So it must allow what the deepest text allowed holds, and
// the one container more that is started before the reading refuses it.
constexpr std::size_t parserDepth = JSONDecoder::maximumDepth + 2;

ondemand::document iterate(JSONReading& reading, ondemand::parser& parser, const ParserText& text) {
  if (parser.max_depth() != parserDepth || parser.capacity() < text.length) {
    if (parser.allocate(text.length, parserDepth) != simdjson::SUCCESS) reading.startOver();
  }
  return checked(reading, parser.iterate(text.json, text.length, text.length + simdjson::SIMDJSON_PADDING));
}

}  // namespace

void JSONReading::startOver() {
  abandoned = true;
  throw JSONFallback();
}

void JSONReading::read(std::span<const std::uint8_t> text, std::size_t room, Visit visit, void* context) {
  needsValidation = abandoned = false;
  textSize = text.size();
  roomLeft = 8 * text.size();
  state_->depth = 0;
  state_->document = nullptr;
  const ParserText json(text, room);
  if (json.empty()) startOver();
  ondemand::document document = iterate(*this, state_->parser, json);
  textEnd = json.json + json.length;
  state_->document = &document;
  state_->endedAtTop = false;
  JSONValue top;
  ondemand::array_iterator elements;
  setParserValue(top, topValue(*this, document, json, elements), this);
  top.root = !json.scalar;
  visit(context, top);
  if (abandoned) startOver();  // given up, and what gave it up caught on the way
  if (!top.consumed) needsValidation = true;
  if (json.scalar) {
    ++elements;
    if (elements != elements) needsValidation = true;  // more than one value
  }
  // Nothing may follow the top value. The top object may have been left after a field read last, its
  // end seen before.
  if (document.current_location().error() != simdjson::OUT_OF_BOUNDS && !state_->endedAtTop) needsValidation = true;
}

CodingValue JSONReading::tree(std::span<const std::uint8_t> text, std::size_t room) {
  needsValidation = abandoned = false;
  state_->depth = 0;
  state_->document = nullptr;
  const ParserText json(text, room);
  try {
    if (json.empty()) startOver();
    ondemand::document document = iterate(*this, state_->parser, json);
    ondemand::array_iterator elements;
    auto top = topValue(*this, document, json, elements);
    state_->treeRooms.depth = 0;
    return treeOf(*this, state_->treeRooms, top);
  } catch (const JSONFallback&) {
    // The text was checked before: only the parser's memory can fail here.
    throw std::bad_alloc();
  }
}

bool jsonIsNull(JSONValue& value) {
  requireStanding(value);
  if (kindOf(value) != ondemand::json_type::null) return false;
  if (!checked(*value.reading, parserValue(value).is_null())) value.reading->startOver();
  value.consumed = true;
  return true;
}

bool jsonBool(JSONValue& value, const Node& node) {
  requireStanding(value);
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::boolean) return unboxBool(probe(kind), CodingFormat::json(), node);
  const bool flag = checked(*value.reading, parserValue(value).get_bool());
  value.consumed = true;
  return flag;
}

std::int64_t jsonSigned(JSONValue& value, const Node& node, TypeNameView type, std::int64_t minimum,
                        std::int64_t maximum) {
  requireStanding(value);
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::number) return unboxSigned(probe(kind), CodingFormat::json(), node, type, minimum, maximum);
  std::int64_t integer = 0;
  const CodingValue number = parserValue(value).get_int64().get(integer) == simdjson::SUCCESS
                                 ? CodingValue::integer(integer)
                                 : numberValue(*value.reading, parserValue(value));
  const auto result = unboxSigned(number, CodingFormat::json(), node, type, minimum, maximum);
  value.consumed = true;
  return result;
}

std::uint64_t jsonUnsigned(JSONValue& value, const Node& node, TypeNameView type, std::uint64_t maximum) {
  requireStanding(value);
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::number) return unboxUnsigned(probe(kind), CodingFormat::json(), node, type, maximum);
  std::uint64_t integer = 0;
  const CodingValue number = parserValue(value).get_uint64().get(integer) == simdjson::SUCCESS
                                 ? CodingValue(integer)
                                 : numberValue(*value.reading, parserValue(value));
  const auto result = number.get<std::uint64_t>() != nullptr && *number.get<std::uint64_t>() <= maximum
                          ? *number.get<std::uint64_t>()
                          : unboxUnsigned(number, CodingFormat::json(), node, type, maximum);
  value.consumed = true;
  return result;
}

namespace {

// The readings of a value the parser would not give as asked, out of the way of the usual case, whose
// register saves they would otherwise add to.
[[gnu::noinline, gnu::cold]] double doubleBeyond(JSONValue& value, const Node& node) {
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::number) return unboxDoubleSlow(probe(kind), CodingFormat::json(), node);
  // Every number the parser refuses as a double is out of range, has more exponent digits than it
  // reads, or is not a number at all.
  const double number = unboxDoubleSlow(numberValue(*value.reading, parserValue(value)), CodingFormat::json(), node);
  value.consumed = true;
  return number;
}

[[gnu::noinline, gnu::cold]] Date dateBeyond(JSONValue& value, const Node& node) {
  if (kindOf(value) == ondemand::json_type::null) return unboxDateSlow(CodingValue::null(), CodingFormat::json(), node);
  return Date(jsonDouble(value, node));
}

[[noreturn, gnu::noinline, gnu::cold]] void refuseString(JSONValue& value, const Node& node) {
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::string) (void)unboxString(probe(kind), CodingFormat::json(), node);
  value.reading->startOver();  // a text the parser cannot read
}

}  // namespace

double jsonDouble(JSONValue& value, const Node& node) {
  double number = 0;
  if (!readsAsNumber(value) || parserValue(value).get_double().get(number) != simdjson::SUCCESS) [[unlikely]]
    return doubleBeyond(value, node);
  value.consumed = true;
  return number;
}

Date jsonDate(JSONValue& value, const Node& node) {
  double number = 0;
  // The usual case, without asking the kind.
  if (!readsAsNumber(value) || parserValue(value).get_double().get(number) != simdjson::SUCCESS) [[unlikely]]
    return dateBeyond(value, node);
  value.consumed = true;
  return Date(number);
}

std::string jsonString(JSONValue& value, const Node& node) {
  requireUnread(value);
  std::string_view text;
  if (parserValue(value).get_string().get(text) != simdjson::SUCCESS) [[unlikely]] refuseString(value, node);
  value.consumed = true;
  return std::string(text);
}

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void refuseData(JSONValue& value, const Node& node) {
  if (kindOf(value) == ondemand::json_type::null) (void)unboxData(CodingValue::null(), CodingFormat::json(), node);
  refuseString(value, node);
}

}  // namespace

Data jsonData(JSONValue& value, const Node& node) {
  requireUnread(value);
  std::string_view text;
  if (parserValue(value).get_string().get(text) != simdjson::SUCCESS) [[unlikely]] refuseData(value, node);
  value.consumed = true;
  return dataFromBase64(text, node);
}

namespace {

// What a value that is not an object is reported as, where an object is asked for.
[[noreturn, gnu::noinline, gnu::cold]] void refuseObject(JSONValue& value, const Node& node, ContainerPlace place) {
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::object) (void)unboxDictionary(probe(kind), CodingFormat::json(), node, place);
  value.reading->startOver();
}

}  // namespace

JSONContainer& jsonOpenObject(JSONValue& value, const Node& node, ContainerPlace place) {
  requireUnread(value);
  if (value.emptyObject) {  // passed by the parser, which cannot go into it now
    value.consumed = true;
    return value.reading->emptyObject();
  }
  ondemand::object object;
  if (parserValue(value).get_object().get(object) != simdjson::SUCCESS) [[unlikely]] refuseObject(value, node, place);
  JSONContainer& container = value.reading->acquire();
  container.startObject(object);
  value.consumed = true;  // the container answers for its contents
  return container;
}

JSONContainer& jsonOpenArray(JSONValue& value, const Node& node, ContainerPlace place) {
  requireUnread(value);
  const auto kind = kindOf(value);
  if (kind != ondemand::json_type::array) (void)unboxArray(probe(kind), CodingFormat::json(), node, place);
  auto array = checked(*value.reading, parserValue(value).get_array());
  JSONContainer& container = value.reading->acquire();
  container.startArray(array);
  value.consumed = true;
  return container;
}

void jsonClose(JSONContainer& container) noexcept {
  if (container.shared) return;  // complete, with nothing unread
  JSONReading& reading = *container.reading;
  if (reading.abandoned) {
    // The parser is not touched again: the tree is read instead.
  } else if (container.inUse && !container.stale && !reading.openAbove(container)) {
    try {
      if (container.isObject) {
        container.settle();
        while (!container.complete && container.step(nullptr) != JSONContainer::Step::end) {
        }
        if (container.unread != 0) reading.needsValidation = true;
      } else {
        container.stepIfPending();
        if (container.elements != container.elements) reading.needsValidation = true;
      }
    } catch (const JSONFallback&) {
      // A fault in what was left unread: the reading is given up, and what the text is, the tree says.
    } catch (...) {
      reading.abandoned = true;  // out of memory on the way: the parser's state is not known
    }
  } else {
    // Left for a deeper container, or left while one opened from it is still being read (a container
    // of a temporary): going on to its end would move the parser from under the other. What it still
    // holds is checked with the whole text.
    reading.needsValidation = true;
  }
  reading.release(container);
}

std::size_t jsonKeyCount(JSONContainer& object) {
  object.reading->use(object);
  object.settle();
  if (!object.complete) object.readToEnd();
  return object.distinct;
}

std::string_view jsonKey(JSONContainer& object, std::size_t position) {
  if (position >= object.distinct) return {};
  return object.keys[object.distinctField(position)].view();
}

void jsonAllKeys(JSONContainer& object, std::vector<AnyCodingKey>& keys) {
  const std::size_t count = jsonKeyCount(object);
  keys.reserve(keys.size() + count);
  for (const auto& key : object.keys) {
    if (key.first) keys.emplace_back(std::in_place, key.view());
  }
}

std::optional<std::size_t> jsonFind(JSONContainer& object, std::string_view key) {
  object.reading->use(object);
  object.settle();
  const std::size_t field = object.find(key);
  return field == JSONContainer::none ? std::nullopt : std::optional(field);
}

JSONValue* jsonTake(JSONContainer& object, const JSONAskedKey& key) {
  object.reading->use(object);
  object.settle();
  // The usual case: the fields are asked for in the order they stand, so the one asked for is next.
  if ((object.seen & key.bit) == 0 && !object.complete &&
      object.current + 1 == static_cast<std::ptrdiff_t>(object.keys.size())) {
    const auto found = object.step(&key);
    if (found == JSONContainer::Step::end) return nullptr;
    if (found == JSONContainer::Step::asked) return &object.handOut();
  }
  const std::size_t field = object.find(key.text);
  if (field == JSONContainer::none) return nullptr;
  return &object.handOut(field);
}

JSONValue* jsonTake(JSONContainer& object, std::string_view key) {
  // Once every field is recorded, the key is looked up as it stands: what the step forward needs to
  // know of it is not needed.
  if (!object.complete) return jsonTake(object, jsonAskedKey(key));
  object.reading->use(object);
  object.settle();
  // Keys asked for in their stored order, as allKeys() lists them, each stand after the last found.
  std::size_t field = object.expected;
  if (field < object.keys.size() && object.keys[field].first && object.keys[field].is(key)) {
    object.expected = field + 1;
    return &object.handOut(field);
  }
  field = object.find(key);
  if (field == JSONContainer::none) return nullptr;
  object.expected = field + 1;
  return &object.handOut(field);
}

std::string_view jsonHandedOutKey(JSONContainer& object) {
  return object.keys[static_cast<std::size_t>(object.handedOut)].view();
}

JSONValue& jsonField(JSONContainer& object, std::size_t field) {
  object.reading->use(object);
  object.settle();
  return object.handOut(field);
}

std::size_t jsonCount(JSONContainer& array) {
  array.reading->use(array);
  if (!array.count) {
    // Counting runs over the elements and back: only before the first is read.
    if (array.elementTaken || array.stepPending || array.stepped) array.reading->startOver();
    array.count = checked(*array.reading, array.array.count_elements());
    array.elements = checked(*array.reading, array.array.begin());
  }
  return *array.count;
}

std::size_t jsonRoomFor(JSONContainer& array, std::size_t elementSize) {
  // In a short text, growing the vector costs less than any sizing; and the first elements tell how
  // much text an element takes.
  constexpr std::size_t shortText = 64 * 1024;
  constexpr std::size_t sample = jsonRoomSample;
  if (array.reading->textSize < shortText || array.taken < sample || array.firstAt == nullptr) return 0;
  const char* here = array.reading->location();
  if (here == nullptr || here <= array.firstAt) return 0;
  // As many more elements as the rest of the text holds at that rate: the untouched part of the room
  // costs no memory, and a short guess only means the vector grows from there.
  const auto perElement = static_cast<std::size_t>(here - array.firstAt) / array.taken;
  const char* end = array.reading->textEnd;
  const std::size_t rest = end > here ? static_cast<std::size_t>(end - here) : 0;
  const std::size_t guess = array.taken + rest / std::max<std::size_t>(perElement, 1);
  // Four times the text for one array, and eight for all the arrays of the text together, however many
  // they are: room never touched costs no memory, but it must stay in proportion to the text. The first
  // arrays of a text are guessed large, as the rest of the text holds the later ones too.
  const std::size_t size = std::max<std::size_t>(elementSize, 1);
  const std::size_t room = std::min({guess, 4 * array.reading->textSize / size, array.reading->roomLeft / size});
  array.reading->roomLeft -= room * size;
  return room;
}

JSONValue* jsonNextElement(JSONContainer& array) {
  array.reading->use(array);
  array.stepIfPending();
  if (!(array.elements != array.elements)) return nullptr;
  if (!array.elementTaken) {
    setParserValue(array.value, checked(*array.reading, *array.elements), array.reading);
    if (array.taken == 0) array.firstAt = array.reading->location();
  }
  ++array.taken;
  array.elementTaken = array.stepPending = true;
  return &array.value;
}

bool jsonAtEnd(JSONContainer& array) {
  array.reading->use(array);
  array.stepIfPending();
  return !(array.elements != array.elements);
}

JSONValue& jsonElement(JSONContainer& array) {
  array.reading->use(array);
  array.stepIfPending();
  if (!array.elementTaken) {
    setParserValue(array.value, checked(*array.reading, *array.elements), array.reading);
    array.elementTaken = true;
  }
  return array.value;
}

void jsonNext(JSONContainer& array) {
  array.stepPending = true;
}

std::size_t jsonNextDoubles(JSONContainer& array, double* numbers, std::size_t capacity) {
  array.reading->use(array);
  array.stepIfPending();
  std::size_t count = 0;
  auto& elements = array.elements;
  if (array.elementTaken) {  // an element already handed out: read it through its slot
    if (parserValue(array.value).get_double().get(numbers[0]) != simdjson::SUCCESS) return 0;
    ++elements;
    array.elementTaken = false;
    ++count;
  }
  if (array.taken == 0 && count == 0) array.firstAt = array.reading->location();
  while (count < capacity && elements != elements) {
    ondemand::value element = checked(*array.reading, *elements);
    if (element.get_double().get(numbers[count]) != simdjson::SUCCESS) {
      setParserValue(array.value, element, array.reading);
      array.elementTaken = true;
      break;
    }
    ++elements;
    ++count;
  }
  array.taken += count;
  array.stepped |= count != 0;
  return count;
}

}  // namespace Foundation::detail
