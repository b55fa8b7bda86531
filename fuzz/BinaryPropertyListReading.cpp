// Reads arbitrary bytes with the binary property-list reader and checks what it makes of them against a
// model: the tree libplist reads from the same bytes, turned into a value tree here, with the reader's
// own rules laid over it. The reader must accept exactly what the model accepts, make the same tree of
// it (the kind of every value, doubles and dates bit for bit), and refuse the rest for a reason the
// model expects; with the decoder's own limits, PropertyListDecoder::read must come to the same. Any
// difference stops the run with both outcomes printed.
//
// An input is the limits, then the list: its first byte is the depth allowed (0xFF for the decoder's
// own, else 0 to 63), the next two the weight allowed in units of 8 bytes (0xFFFF for the decoder's
// own, at least 16 times the size of the list). The list is read only as PropertyListDecoder reads a
// binary one: when it starts with "bplist0" and has at least 41 bytes. The seeds, lists our encoder and
// writer made and lists made by hand, mostly allow 128 KiB: with the decoder's 64 MiB, a list whose
// containers share their elements costs the reader a million objects before it stops, and the run slows
// to a crawl.
//
// The model's rules, beside what libplist reads and refuses:
// - The shape check's refusals come first: a list it refuses is refused whatever libplist reads of it.
//   That is a list whose trailer, objects, lengths or references lie outside the data, whose lengths
//   are no integers of 1 to 8 bytes, or that breaks the limits: arrays and dictionaries nested deeper
//   than the depth, objects expanding beyond the weight (64 bytes each, plus a text's or data's bytes,
//   3 for each UTF-16 unit), objects referring to themselves. The model walks the objects with its own
//   reading of the layout to find all that, and asks libplist only about a list the walk finds sound,
//   so that libplist never expands a list beyond the weight.
// - Reasons. Each fault of the trailer has its own. Past the trailer the shape check names the first
//   fault it meets, in an order of its own: the walk gathers every fault it meets, and the reason must
//   be one of them. A list the walk finds sound and libplist refuses is one that "cannot be read".
// - The tree. Integers of 16 bytes above 2^63-1 are unsigned, every other integer signed; a date is
//   the double the list stores (libplist keeps it in microseconds); the text "$null" is a null, except
//   as a key; a UID is {"CF$UID": n}; a set is an array; a dictionary keeps the first of repeated keys.
// - Texts holding NUL, which libplist cuts short (or, in UTF-16, keeps whole but will not hand out),
//   are read whole from the list's bytes: ASCII byte for byte, UTF-16 with each unpaired surrogate
//   made U+FFFD. Any other text is libplist's, whose UTF-16 conversion drops what it cannot pair.
//
// libplist's tree is followed in step with the list's objects, an object for each node, so that what
// the tree leaves out (a date's seconds in full, a text past NUL, an integer's width) is taken from the
// bytes of the very object the node was read from.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/PropertyList/PropertyListBinary.hpp"
#include "Platform/Foundation/PropertyList/PropertyListDecoder.hpp"

namespace {

using Foundation::CodingValue;

constexpr std::size_t limitBytes = 3;
constexpr std::uint64_t headerSize = 8;
constexpr std::uint64_t objectWeight = 64;
constexpr const char* unreadable = "The binary property list cannot be read.";
constexpr const char* objectOutside = "An object lies outside the data.";
constexpr const char* lengthOutside = "A length lies outside the data.";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "BinaryPropertyListReading: %s\n", what.c_str());
  std::abort();
}

std::uint64_t bigEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (const std::uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

struct Limits {
  std::size_t depth;
  std::uint64_t weight;
};

Limits limitsOf(const std::uint8_t* bytes, std::size_t listSize) {
  using Decoder = Foundation::PropertyListDecoder;
  const std::uint64_t weightUnits = std::uint64_t{bytes[1]} << 8 | bytes[2];
  return {bytes[0] == 0xFF ? Decoder::maximumDepth : std::size_t{bytes[0] & 0x3Fu},
          weightUnits == 0xFFFF ? std::max<std::uint64_t>(Decoder::maximumWeight, 16 * listSize) : 8 * weightUnits};
}

// The list as the model reads it: its trailer, and each object's marker, contents and references.
class ListLayout {
 public:
  struct Object {
    std::uint8_t marker = 0;
    std::uint64_t contents = 0;  // where its bytes, units or references start
    std::uint64_t length = 0;    // of its bytes or units; of a container, its references (a dictionary's keys, then values)
    std::uint64_t weight = objectWeight;
    const char* fault = nullptr;  // why it does not lie in the data, in the shape check's words
    [[nodiscard]] std::uint8_t kind() const { return marker >> 4; }
    // Markers 0xA to 0xF all have references for the shape check, known kinds or not.
    [[nodiscard]] bool container() const { return kind() >= 0xA; }
  };

  // What the trailer's 32 bytes hold, past 6 unused ones.
  struct Trailer {
    std::uint64_t offsetSize = 0;
    std::uint64_t refSize = 0;
    std::uint64_t count = 0;  // of objects
    std::uint64_t top = 0;
    std::uint64_t table = 0;  // where the offset table starts, past the objects
  };

  explicit ListLayout(std::span<const std::uint8_t> list) : list_(list) {}

  // Reads the trailer: the reason it is refused for, else nullptr.
  const char* readTrailer() {
    const auto trailer = list_.last(32);
    trailer_ = {trailer[6], trailer[7], bigEndian(trailer.subspan(8, 8)), bigEndian(trailer.subspan(16, 8)),
                bigEndian(trailer.subspan(24, 8))};
    const auto& [offsetSize, refSize, count, top, table] = trailer_;
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8) return "Invalid trailer sizes.";
    if (count == 0 || top >= count) return "Invalid object count.";
    const std::uint64_t end = list_.size() - 32;
    if (table < headerSize || table > end || (end - table) / offsetSize < count) {
      return "The offset table lies outside the data.";
    }
    return nullptr;
  }

  [[nodiscard]] const Trailer& trailer() const { return trailer_; }

  [[nodiscard]] Object object(std::uint64_t index) const {
    const auto& [offsetSize, refSize, count, top, table] = trailer_;
    Object object;
    const std::uint64_t offset = bigEndian(list_.subspan(table + index * offsetSize, offsetSize));
    if (offset < headerSize || offset >= table) return fault(object, objectOutside);
    object.marker = list_[offset];
    object.contents = offset + 1;
    // Booleans, numbers, dates and UIDs: their markers tell their sizes, which the shape check leaves
    // to the reader.
    if (object.kind() <= 0x3 || object.kind() == 0x8 || object.kind() == 0x9) return object;
    object.length = object.marker & 0x0F;
    if (object.length == 0x0F) {
      // The length follows as an integer object of 1, 2, 4 or 8 bytes.
      if (object.contents >= table) return fault(object, lengthOutside);
      const std::uint8_t lengthMarker = list_[object.contents];
      if (lengthMarker >> 4 != 0x1 || (lengthMarker & 0x0F) > 3) return fault(object, "Invalid length marker.");
      const std::uint64_t width = std::uint64_t{1} << (lengthMarker & 0x0F);
      if (table - object.contents - 1 < width) return fault(object, lengthOutside);
      object.length = bigEndian(list_.subspan(object.contents + 1, width));
      object.contents += 1 + width;
    }
    const std::uint64_t room = table - object.contents;
    if (object.container()) {
      const std::uint64_t perEntry = object.kind() == 0xD ? 2 : 1;
      if (object.length > table || object.length * perEntry > room / refSize) {
        return fault(object, "A container lies outside the data.");
      }
      object.length *= perEntry;
      return object;
    }
    const std::uint64_t unitSize = object.kind() == 0x6 ? 2 : 1;
    if (object.length > room / unitSize) return fault(object, objectOutside);
    object.weight += object.length * (unitSize == 2 ? 3 : 1);  // a UTF-16 unit makes 3 UTF-8 bytes at most
    return object;
  }

  // The object that reference `at` of `container` names: the count or more when there is none.
  [[nodiscard]] std::uint64_t ref(const Object& container, std::uint64_t at) const {
    return bigEndian(list_.subspan(container.contents + at * trailer_.refSize, trailer_.refSize));
  }

  // The `size` bytes at `position`, which libplist has read: the model has lost its way when they are
  // not in the list.
  [[nodiscard]] std::span<const std::uint8_t> bytes(std::uint64_t position, std::uint64_t size) const {
    if (position > list_.size() || size > list_.size() - position) fail("libplist read bytes past the list");
    return list_.subspan(position, size);
  }

 private:
  static Object fault(Object object, const char* reason) {
    object.fault = reason;
    return object;
  }

  std::span<const std::uint8_t> list_;
  Trailer trailer_;
};

// Every object the top reaches, each measured once: its height in containers and the weight it
// expands to. Objects outside the data count as scalars, so that the faults past them are found too.
class ShapeWalk {
 public:
  explicit ShapeWalk(const ListLayout& layout) : layout_(layout), marks_(layout.trailer().count) {}

  struct Measure {
    std::uint64_t height = 0;  // in containers
    std::uint64_t weight = 0;
  };

  // Every fault the shape check may name first, in its words: none for a sound list.
  std::set<std::string> faults(const Limits& limits) {
    const Measure top = measure(layout_.trailer().top);
    if (top.height > limits.depth) faults_.insert("Too many nested arrays or dictionaries.");
    if (top.weight > limits.weight) faults_.insert("The property list expands beyond the memory allowed.");
    return std::move(faults_);
  }

  // The top's measure, once no fault of the layout stands in the way of taking it.
  std::optional<Measure> top() {
    const Measure measured = measure(layout_.trailer().top);
    if (!faults_.empty()) return std::nullopt;
    return measured;
  }

 private:
  enum class State : std::uint8_t { unseen, open, done };
  struct Mark {
    State state = State::unseen;
    Measure measure;
  };

  Measure measure(std::uint64_t index) {
    Mark& mark = marks_[index];
    if (mark.state == State::done) return mark.measure;
    if (mark.state == State::open) {
      faults_.insert("The property list refers to itself.");
      return {};
    }
    mark.state = State::open;
    const ListLayout::Object object = layout_.object(index);
    Measure measured{0, object.weight};
    if (object.fault != nullptr) {
      faults_.insert(object.fault);
    } else if (object.container()) {
      std::uint64_t highest = 0;
      for (std::uint64_t at = 0; at < object.length; ++at) {
        const std::uint64_t child = layout_.ref(object, at);
        if (child >= layout_.trailer().count) {
          faults_.insert("A reference points past the last object.");
          continue;
        }
        const Measure inner = measure(child);
        highest = std::max(highest, inner.height);
        measured.weight = inner.weight > ~std::uint64_t{0} - measured.weight ? ~std::uint64_t{0} : measured.weight + inner.weight;
      }
      measured.height = highest + 1;
    }
    mark = {State::done, measured};
    return measured;
  }

  const ListLayout& layout_;
  std::vector<Mark> marks_;
  std::set<std::string> faults_;
};

void appendUTF8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | character >> 6);
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    text += static_cast<char>(0xE0 | character >> 12);
    text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | character >> 18);
    text += static_cast<char>(0x80 | (character >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

// Big-endian UTF-16 units in UTF-8, each unpaired surrogate made U+FFFD.
std::string wholeUTF16(std::span<const std::uint8_t> units) {
  const auto unitAt = [units](std::size_t at) -> char32_t { return char32_t{units[at]} << 8 | units[at + 1]; };
  const auto isLead = [](char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
  const auto isTrail = [](char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; };
  std::string text;
  for (std::size_t at = 0; at < units.size(); at += 2) {
    const char32_t unit = unitAt(at);
    if (isLead(unit) && at + 2 < units.size() && isTrail(unitAt(at + 2))) {
      appendUTF8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
      at += 2;
    } else {
      appendUTF8(text, isLead(unit) || isTrail(unit) ? 0xFFFD : unit);
    }
  }
  return text;
}

// libplist's tree as the value tree the reader must make, in step with the list's objects.
class TreeModel {
 public:
  explicit TreeModel(const ListLayout& layout) : layout_(layout) {}

  [[nodiscard]] CodingValue value(plist_t node, std::uint64_t index) const {
    const ListLayout::Object object = layout_.object(index);
    expectKind(node, object, index);
    switch (plist_get_node_type(node)) {
      case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return CodingValue::boolean(value != 0);
      }
      case PLIST_UINT: {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        const bool sixteenBytes = (object.marker & 0x0F) == 4;
        if (sixteenBytes && value > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
          return CodingValue::unsignedInteger(value);
        }
        return CodingValue::integer(static_cast<std::int64_t>(value));
      }
      case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return CodingValue::real(value);
      }
      case PLIST_DATE:
        return CodingValue::date(Foundation::Date(std::bit_cast<double>(bigEndian(layout_.bytes(object.contents, 8)))));
      case PLIST_DATA: {
        std::uint64_t length = 0;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
        return CodingValue::data(Foundation::Data(bytes, bytes + length));
      }
      case PLIST_STRING: {
        std::string text = this->text(node, object);
        return text == "$null" ? CodingValue::null() : CodingValue::string(std::move(text));
      }
      case PLIST_UID: {
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return CodingValue::dictionary({{"CF$UID", CodingValue::integer(static_cast<std::int64_t>(uid))}});
      }
      case PLIST_ARRAY: {
        CodingValue::Array elements;
        for (std::uint32_t at = 0; at < object.length; ++at) {
          elements.push_back(value(plist_array_get_item(node, at), layout_.ref(object, at)));
        }
        return CodingValue::array(std::move(elements));
      }
      case PLIST_DICT: return dictionary(node, object);
      default: fail("libplist made a node of no kind a list holds, at object " + std::to_string(index));
    }
  }

 private:
  // The model follows libplist only while each node is of the kind of its object, and each container
  // holds as many as its object refers to.
  static void expectKind(plist_t node, const ListLayout::Object& object, std::uint64_t index) {
    if (object.fault != nullptr) fail("libplist read object " + std::to_string(index) + ", which " + object.fault);
    const plist_type type = plist_get_node_type(node);
    const std::uint8_t kind = object.kind();
    bool fits = false;
    switch (type) {
      case PLIST_BOOLEAN: fits = kind == 0x0; break;
      case PLIST_UINT: fits = kind == 0x1; break;
      case PLIST_REAL: fits = kind == 0x2; break;
      case PLIST_DATE: fits = kind == 0x3; break;
      case PLIST_DATA: fits = kind == 0x4; break;
      case PLIST_STRING:
      case PLIST_KEY: fits = kind == 0x5 || kind == 0x6; break;
      case PLIST_UID: fits = kind == 0x8; break;
      case PLIST_ARRAY: fits = (kind == 0xA || kind == 0xC) && plist_array_get_size(node) == object.length; break;
      case PLIST_DICT: fits = kind == 0xD && plist_dict_get_size(node) == object.length / 2; break;
      default: break;
    }
    if (!fits) fail("libplist's node of type " + std::to_string(type) + " was read from object " + std::to_string(index) +
                    " of marker " + std::to_string(object.marker) + ": the model has lost its way");
  }

  [[nodiscard]] CodingValue dictionary(plist_t node, const ListLayout::Object& object) const {
    const std::uint64_t count = object.length / 2;
    CodingValue::Dictionary entries;
    std::set<std::string> keys;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    const std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
    for (std::uint64_t entry = 0; entry < count; ++entry) {
      // The key is taken from its node rather than by the iterator, which would hand out a UTF-16 key
      // holding NUL only by stopping the process.
      plist_t item = nullptr;
      plist_dict_next_item(node, iterator, nullptr, &item);
      const plist_t keyNode = plist_dict_item_get_key(item);
      const std::uint64_t keyIndex = layout_.ref(object, entry);
      const ListLayout::Object keyObject = layout_.object(keyIndex);
      expectKind(keyNode, keyObject, keyIndex);
      std::string key = text(keyNode, keyObject);
      CodingValue element = value(item, layout_.ref(object, count + entry));
      if (keys.insert(key).second) entries.emplace_back(std::move(key), std::move(element));
    }
    return CodingValue::dictionary(std::move(entries));
  }

  // A text or key node in UTF-8: libplist's, unless its object holds NUL.
  [[nodiscard]] std::string text(plist_t node, const ListLayout::Object& object) const {
    const bool utf16 = object.kind() == 0x6;
    const auto units = layout_.bytes(object.contents, object.length * (utf16 ? 2 : 1));
    bool holdsNul = false;
    for (std::size_t at = 0; at < units.size(); at += utf16 ? 2 : 1) {
      holdsNul = holdsNul || (units[at] == 0 && (!utf16 || units[at + 1] == 0));
    }
    if (holdsNul) return utf16 ? wholeUTF16(units) : std::string(units.begin(), units.end());
    if (plist_get_node_type(node) == PLIST_STRING) {
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return {text, length};
    }
    char* key = nullptr;
    plist_get_key_val(node, &key);
    const std::unique_ptr<char, decltype(&std::free)> owned(key, &std::free);
    return key;
  }

  const ListLayout& layout_;
};

// What reading the list must come to: a tree, or a refusal for one of the reasons.
struct Expected {
  std::optional<CodingValue> tree;
  std::set<std::string> reasons;
};

Expected expectedReading(std::span<const std::uint8_t> list, const Limits& limits) {
  ListLayout layout(list);
  if (const char* fault = layout.readTrailer()) return {std::nullopt, {fault}};
  if (std::set<std::string> faults = ShapeWalk(layout).faults(limits); !faults.empty()) return {std::nullopt, std::move(faults)};
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(list.data()), static_cast<std::uint32_t>(list.size()), &root);
  if (root == nullptr) return {std::nullopt, {unreadable}};
  const std::unique_ptr<void, decltype(&plist_free)> owned(root, &plist_free);
  return {TreeModel(layout).value(root, layout.trailer().top), {}};
}

// Whether two trees are the same, kind for kind, with doubles and dates the same to the bit.
bool same(const CodingValue& left, const CodingValue& right) {
  using Kind = CodingValue::Kind;
  if (left.kind() != right.kind()) return false;
  switch (left.kind()) {
    case Kind::real: return std::bit_cast<std::uint64_t>(*left.get<double>()) == std::bit_cast<std::uint64_t>(*right.get<double>());
    case Kind::date:
      return std::bit_cast<std::uint64_t>(left.get<Foundation::Date>()->timeIntervalSinceReferenceDate()) ==
             std::bit_cast<std::uint64_t>(right.get<Foundation::Date>()->timeIntervalSinceReferenceDate());
    case Kind::array: {
      const auto& leftElements = *left.get<CodingValue::Array>();
      const auto& rightElements = *right.get<CodingValue::Array>();
      return std::equal(leftElements.begin(), leftElements.end(), rightElements.begin(), rightElements.end(), same);
    }
    case Kind::dictionary: {
      const auto& leftEntries = *left.get<CodingValue::Dictionary>();
      const auto& rightEntries = *right.get<CodingValue::Dictionary>();
      return std::equal(leftEntries.begin(), leftEntries.end(), rightEntries.begin(), rightEntries.end(),
                        [](const auto& one, const auto& other) { return one.first == other.first && same(one.second, other.second); });
    }
    default: return left == right;  // null, booleans, integers, texts, data
  }
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 || byte >= 0x7F || character == '"' || character == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += character;
    }
  }
  out += '"';
}

// A tree in a line, each value marked with its kind.
void describe(std::string& out, const CodingValue& value) {
  using Kind = CodingValue::Kind;
  char number[40];
  switch (value.kind()) {
    case Kind::null: out += "null"; return;
    case Kind::boolean: out += *value.get<bool>() ? "true" : "false"; return;
    case Kind::integer: std::snprintf(number, sizeof number, "int %lld", static_cast<long long>(*value.get<std::int64_t>())); break;
    case Kind::unsignedInteger:
      std::snprintf(number, sizeof number, "uint %llu", static_cast<unsigned long long>(*value.get<std::uint64_t>()));
      break;
    case Kind::real: std::snprintf(number, sizeof number, "real %a", *value.get<double>()); break;
    case Kind::date: std::snprintf(number, sizeof number, "date %a", value.get<Foundation::Date>()->timeIntervalSinceReferenceDate()); break;
    case Kind::string: appendQuoted(out, *value.get<std::string>()); return;
    case Kind::data: {
      out += "data <";
      for (const std::uint8_t byte : *value.get<Foundation::Data>()) {
        std::snprintf(number, sizeof number, "%02x", byte);
        out += number;
      }
      out += '>';
      return;
    }
    case Kind::array: {
      out += '[';
      for (const CodingValue& element : *value.get<CodingValue::Array>()) {
        describe(out, element);
        out += ", ";
      }
      out += ']';
      return;
    }
    case Kind::dictionary: {
      out += '{';
      for (const auto& [key, element] : *value.get<CodingValue::Dictionary>()) {
        appendQuoted(out, key);
        out += ": ";
        describe(out, element);
        out += ", ";
      }
      out += '}';
      return;
    }
    case Kind::bigNumber: out += "big number " + value.get<CodingValue::BigNumber>()->text; return;
  }
  out += number;
}

std::string described(const CodingValue& value) {
  std::string out;
  describe(out, value);
  return out;
}

std::string listed(const std::set<std::string>& reasons) {
  std::string out;
  for (const std::string& reason : reasons) out += (out.empty() ? "\"" : ", \"") + reason + '"';
  return out;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* bytes, std::size_t size, std::size_t maxSize);

// Mutates most inputs within the objects of the list, when its trailer is sound, leaving its offsets
// and trailer as they are, and then often points the references that point past the last object, or
// back, to objects after their container: most mutations then still make a list that can be read, where
// one at random mostly makes a list refused for its offset table or trailer. Some get limits at the very
// depth and weight of their list, or just under them.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  const auto whole = [&] { return LLVMFuzzerMutate(bytes, size, maxSize); };
  if (size < limitBytes + 41 || random() % 8 == 0) return whole();
  const std::span<std::uint8_t> list(bytes + limitBytes, size - limitBytes);
  ListLayout layout(list);
  if (layout.readTrailer() != nullptr || layout.trailer().table == headerSize) return whole();
  if (random() % 8 == 0) {
    const auto measured = ShapeWalk(layout).top();
    if (!measured) return whole();
    const bool under = random() % 2 == 0;
    bytes[0] = static_cast<std::uint8_t>(std::min<std::uint64_t>(measured->height - (under && measured->height > 0), 0x3F));
    const std::uint64_t units = std::min<std::uint64_t>((measured->weight + 7) / 8 - under, 0xFFFE);
    bytes[1] = static_cast<std::uint8_t>(units >> 8);
    bytes[2] = static_cast<std::uint8_t>(units);
    return size;
  }
  const auto objects = list.subspan(headerSize, layout.trailer().table - headerSize);
  std::vector<std::uint8_t> mutated(objects.begin(), objects.end());
  if (LLVMFuzzerMutate(mutated.data(), mutated.size(), mutated.size()) == objects.size()) {
    std::copy(mutated.begin(), mutated.end(), objects.begin());
  } else {
    // A mutation that took bytes away would move every object after it: a byte changed instead.
    objects[random() % objects.size()] = static_cast<std::uint8_t>(random());
  }
  if (random() % 2 == 0) return size;
  for (std::uint64_t index = 0; index + 1 < layout.trailer().count; ++index) {
    const ListLayout::Object object = layout.object(index);
    if (!object.container() || object.fault != nullptr) continue;
    for (std::uint64_t at = 0; at < object.length; ++at) {
      const std::uint64_t ref = layout.ref(object, at);
      if (ref > index && ref < layout.trailer().count) continue;
      std::uint64_t forward = index + 1 + random() % (layout.trailer().count - index - 1);
      const auto field = list.subspan(object.contents + at * layout.trailer().refSize, layout.trailer().refSize);
      for (auto byte = field.rbegin(); byte != field.rend(); ++byte, forward >>= 8) *byte = static_cast<std::uint8_t>(forward);
    }
  }
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < limitBytes) return 0;
  const std::span<const std::uint8_t> list(bytes + limitBytes, size - limitBytes);
  const std::string_view magic(reinterpret_cast<const char*>(list.data()), std::min<std::size_t>(list.size(), 7));
  if (list.size() < 41 || magic != "bplist0") return 0;  // not read as a binary list
  const Limits limits = limitsOf(bytes, list.size());

  const Expected expected = expectedReading(list, limits);
  std::optional<CodingValue> tree;
  std::string reason;
  try {
    tree = Foundation::detail::readBinaryPropertyList(list, limits.depth, limits.weight);
  } catch (const std::runtime_error& error) {
    reason = error.what();
  }
  const std::string limitsText = " (depth " + std::to_string(limits.depth) + ", weight " + std::to_string(limits.weight) + ")";
  if (expected.tree && !tree) fail("refused, for \"" + reason + "\", what the model reads" + limitsText + ": " + described(*expected.tree));
  if (!expected.tree && tree) fail("read what the model refuses for " + listed(expected.reasons) + limitsText + ": " + described(*tree));
  if (tree && !same(*tree, *expected.tree)) {
    fail("read" + limitsText + "\n  " + described(*tree) + "\nwhere the model reads\n  " + described(*expected.tree));
  }
  if (!tree && !expected.reasons.contains(reason)) {
    fail("refused for \"" + reason + "\" where the model expects " + listed(expected.reasons) + limitsText);
  }

  // With the decoder's own limits, the decoder must come to what its reader does, a refusal as the
  // reason beneath its own.
  if (limits.depth != Foundation::PropertyListDecoder::maximumDepth || bytes[1] != 0xFF || bytes[2] != 0xFF) return 0;
  try {
    const CodingValue decoded = Foundation::PropertyListDecoder::read(list);
    if (!tree || !same(decoded, *tree)) fail("the decoder reads what its reader does not: " + described(decoded));
  } catch (const Foundation::DecodingError& error) {
    const auto& underlying = error.context().underlyingError;
    if (tree || error.context().debugDescription != "The given data was not a valid property list." || underlying == nullptr ||
        underlying->what() != reason) {
      fail("the decoder refuses, for \"" + error.context().debugDescription + "\", what its reader " +
           (tree ? "reads" : "refuses for \"" + reason + '"'));
    }
  }
  return 0;
}
