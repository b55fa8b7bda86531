#include "Platform/Foundation/PropertyList/PropertyListEncoder.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unicode/unistr.h>

#include "Platform/Foundation/Coding/EncodingError.hpp"
#include "Platform/Foundation/Text/ICUText.hpp"
#include "Platform/Foundation/Text/UTF8.hpp"

namespace Foundation {
namespace {

using Bytes = std::string;  // an object's stored bytes; also the key that finds equal scalars

enum Marker : std::uint8_t {
  falseMarker = 0x08,
  trueMarker = 0x09,
  integerMarker = 0x10,
  realMarker = 0x23,
  dateMarker = 0x33,
  dataMarker = 0x40,
  asciiMarker = 0x50,
  utf16Marker = 0x60,
  arrayMarker = 0xA0,
  dictionaryMarker = 0xD0,
};

// The fewest bytes that hold `value`, at least one.
std::uint8_t bytesNeeded(std::uint64_t value) {
  std::uint8_t count = 1;
  while (count < 8 && (value >> (8 * count)) != 0) ++count;
  return count;
}

void appendBigEndian(Bytes& out, std::uint64_t value, std::uint8_t width) {
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// An integer object: 1, 2, 4 or 8 bytes, taking the bit pattern as unsigned (negatives need 8).
void appendInteger(Bytes& out, std::uint64_t pattern) {
  std::uint8_t power = 0;
  while (power < 3 && pattern > (~std::uint64_t{0} >> (64 - (8 << power)))) ++power;
  out.push_back(static_cast<char>(integerMarker | power));
  appendBigEndian(out, pattern, static_cast<std::uint8_t>(1 << power));
}

// A marker with its count: in the low nibble below 15, else in an integer object after 0x?F.
void appendMarker(Bytes& out, std::uint8_t marker, std::uint64_t count) {
  if (count < 15) {
    out.push_back(static_cast<char>(marker | count));
    return;
  }
  out.push_back(static_cast<char>(marker | 0x0F));
  appendInteger(out, count);
}

void appendReal(Bytes& out, std::uint8_t marker, double value) {
  out.push_back(static_cast<char>(marker));
  appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

[[noreturn]] void refuse(std::string value, std::string description) {
  throw EncodingError::invalidValue(std::move(value), {{}, std::move(description), nullptr});
}

Bytes stringObject(std::string_view text) {
  Bytes out;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && !detail::isValidUTF8(text)) refuse("string", "Unable to encode a string that is not UTF-8.");
  if (ascii) {
    appendMarker(out, asciiMarker, text.size());
    out.append(text);
    return out;
  }
  const icu::UnicodeString units = detail::toICU(text);
  appendMarker(out, utf16Marker, static_cast<std::uint64_t>(units.length()));
  for (std::int32_t index = 0; index < units.length(); ++index) appendBigEndian(out, units.charAt(index), 2);
  return out;
}

Bytes scalarObject(const CodingValue& value) {
  Bytes out;
  switch (value.kind()) {
    case CodingValue::Kind::null: return stringObject("$null");
    case CodingValue::Kind::boolean: out.push_back(static_cast<char>(*value.get<bool>() ? trueMarker : falseMarker)); break;
    case CodingValue::Kind::integer: appendInteger(out, static_cast<std::uint64_t>(*value.get<std::int64_t>())); break;
    case CodingValue::Kind::unsignedInteger:
      out.push_back(static_cast<char>(integerMarker | 4));  // 16 bytes, the upper half zero
      appendBigEndian(out, 0, 8);
      appendBigEndian(out, *value.get<std::uint64_t>(), 8);
      break;
    case CodingValue::Kind::real: appendReal(out, realMarker, *value.get<double>()); break;
    case CodingValue::Kind::date: appendReal(out, dateMarker, value.get<Date>()->timeIntervalSinceReferenceDate()); break;
    case CodingValue::Kind::string: return stringObject(*value.get<std::string>());
    case CodingValue::Kind::data: {
      const Data& bytes = *value.get<Data>();
      appendMarker(out, dataMarker, bytes.size());
      out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      break;
    }
    case CodingValue::Kind::bigNumber: {
      // A real is the nearest a property list comes; a magnitude beyond every double is infinite.
      const auto& big = *value.get<CodingValue::BigNumber>();
      const double infinity = big.text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
      appendReal(out, realMarker, big.value.value_or(infinity));
      break;
    }
    case CodingValue::Kind::array:
    case CodingValue::Kind::dictionary: break;
  }
  return out;
}

// Numbers the objects of a tree and writes them in that order.
class BinaryWriter {
 public:
  Data write(const CodingValue& tree) {
    (void)flatten(tree);
    const std::uint8_t refSize = bytesNeeded(objects_.size());
    Bytes out = "bplist00";
    std::vector<std::uint64_t> offsets;
    offsets.reserve(objects_.size());
    for (const Object& object : objects_) {
      offsets.push_back(out.size());
      out.append(object.bytes);
      for (const std::uint64_t ref : object.refs) appendBigEndian(out, ref, refSize);
    }
    const std::uint64_t tableOffset = out.size();
    const std::uint8_t offsetSize = bytesNeeded(tableOffset);
    for (const std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
    out.append(6, '\0');  // unused bytes and the sort version
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(refSize));
    appendBigEndian(out, objects_.size(), 8);
    appendBigEndian(out, 0, 8);  // the top object is the first
    appendBigEndian(out, tableOffset, 8);
    return Data(out.begin(), out.end());
  }

 private:
  struct Object {
    Bytes bytes;                     // a scalar whole; a container's marker and count
    std::vector<std::uint64_t> refs;  // a container's references: its keys, then its values
  };

  std::uint64_t add(Object object) {
    objects_.push_back(std::move(object));
    return objects_.size() - 1;
  }

  std::uint64_t unique(Bytes bytes) {
    const auto found = scalars_.find(bytes);
    if (found != scalars_.end()) return found->second;
    const std::uint64_t index = objects_.size();
    scalars_.emplace(bytes, index);
    return add({std::move(bytes), {}});
  }

  std::uint64_t flatten(const CodingValue& value, std::size_t depth = 0) {
    const bool container = value.kind() == CodingValue::Kind::array || value.kind() == CodingValue::Kind::dictionary;
    if (depth >= Encoder::maximumDepth + (container ? 0 : 1)) {
      refuse("value", "Unable to encode a value nested more than " + std::to_string(Encoder::maximumDepth) + " levels deep.");
    }
    if (const auto* elements = value.get<CodingValue::Array>()) {
      Object array;
      appendMarker(array.bytes, arrayMarker, elements->size());
      const std::uint64_t index = add(std::move(array));
      std::vector<std::uint64_t> refs;
      refs.reserve(elements->size());
      for (const CodingValue& element : *elements) refs.push_back(flatten(element, depth + 1));
      objects_[index].refs = std::move(refs);
      return index;
    }
    if (const auto* entries = value.get<CodingValue::Dictionary>()) {
      Object dictionary;
      appendMarker(dictionary.bytes, dictionaryMarker, entries->size());
      const std::uint64_t index = add(std::move(dictionary));
      std::vector<std::uint64_t> refs;
      refs.reserve(2 * entries->size());
      for (const auto& entry : *entries) refs.push_back(unique(stringObject(entry.first)));
      for (const auto& entry : *entries) refs.push_back(flatten(entry.second, depth + 1));
      objects_[index].refs = std::move(refs);
      return index;
    }
    return unique(scalarObject(value));
  }

  std::vector<Object> objects_;
  std::unordered_map<Bytes, std::uint64_t> scalars_;
};

}  // namespace

Data PropertyListEncoder::write(const CodingValue& tree) { return BinaryWriter().write(tree); }

void detail::refuseFragment(const CodingValue& tree, const std::string& typeName) {
  const char* kind = nullptr;
  switch (tree.kind()) {
    case CodingValue::Kind::boolean: kind = "boolean"; break;
    case CodingValue::Kind::integer:
    case CodingValue::Kind::unsignedInteger:
    case CodingValue::Kind::real:
    case CodingValue::Kind::bigNumber: kind = "number"; break;
    case CodingValue::Kind::null:  // stored as the text "$null"
    case CodingValue::Kind::string: kind = "string"; break;
    case CodingValue::Kind::date: kind = "date"; break;
    case CodingValue::Kind::data:
    case CodingValue::Kind::array:
    case CodingValue::Kind::dictionary: return;
  }
  refuse(typeName, "Top-level " + typeName + " encoded as " + kind + " property list fragment.");
}

}  // namespace Foundation
