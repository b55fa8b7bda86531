/*
 * Builds a binary property list from objects numbered as they are made. Each scalar is encoded in
 * scratch_, and unique() keeps it only when no stored scalar has the same bytes, which it looks up
 * in the open-addressed slots_. A container takes its number from reserve(), and fill() later
 * appends its marker and count to bytes_ and its references to refs_. write() lays out the header,
 * the objects in number order, the offset table and the trailer, and refuses while a reserved
 * container is empty.
 */
#include "Platform/Foundation/PropertyList/BinaryPropertyListWriter.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

#include <unicode/unistr.h>

#include "Platform/Foundation/Text/ICUText.hpp"
#include "Platform/Foundation/Text/UTF8.hpp"

namespace Foundation::detail {
namespace {

// The high nibble is the type; realMarker and dateMarker already carry 3, an 8-byte payload.
enum Marker : std::uint8_t {
  falseMarker = 0x08,
  trueMarker = 0x09,
  integerMarker = 0x10,
  realMarker = 0x23,
  dateMarker = 0x33,
  dataMarker = 0x40,
  asciiMarker = 0x50,
  utf16Marker = 0x60,
  uidMarker = 0x80,
  arrayMarker = 0xA0,
  dictionaryMarker = 0xD0,
};

// The fewest bytes that hold `value`, at least one.
std::uint8_t bytesNeeded(std::uint64_t value) {
  // 0 gives 1; 300 gives 2, since 300 >> 8 is 1 but 300 >> 16 is 0.
  std::uint8_t count = 1;
  while (count < 8 && (value >> (8 * count)) != 0) ++count;
  return count;
}

template <class Buffer>
void appendBigEndian(Buffer& out, std::uint64_t value, std::uint8_t width) {
  // The low `width` bytes, most significant first: 0x1234 at width 2 gives 0x12, 0x34.
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<typename Buffer::value_type>((value >> shift) & 0xFF));
}

// An integer object: 1, 2, 4 or 8 bytes, taking the bit pattern as unsigned (negatives need 8).
void appendInteger(std::string& out, std::uint64_t pattern) {
  std::uint8_t power = 0;
  while (power < 3 && pattern > (~std::uint64_t{0} >> (64 - (8 << power)))) ++power;
  out.push_back(static_cast<char>(integerMarker | power));
  appendBigEndian(out, pattern, static_cast<std::uint8_t>(1 << power));
}

// A marker with its count: in the low nibble below 15, else in an integer object after 0x?F.
void appendMarker(std::string& out, std::uint8_t marker, std::uint64_t count) {
  // A count of 14 fits the nibble; 15 becomes marker | 0x0F, then the integer object 0x10 0x0F.
  if (count < 15) {
    out.push_back(static_cast<char>(marker | count));
    return;
  }
  out.push_back(static_cast<char>(marker | 0x0F));
  appendInteger(out, count);
}

void appendReal(std::string& out, std::uint8_t marker, double value) {
  out.push_back(static_cast<char>(marker));
  appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

}  // namespace

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::boolean(bool value) {
  scratch_.assign(1, static_cast<char>(value ? trueMarker : falseMarker));
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::integer(std::uint64_t pattern) {
  scratch_.clear();
  appendInteger(scratch_, pattern);
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::unsignedInteger(std::uint64_t value) {
  scratch_.assign(1, static_cast<char>(integerMarker | 4));
  appendBigEndian(scratch_, 0, 8);
  appendBigEndian(scratch_, value, 8);
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::real(double value) {
  scratch_.clear();
  appendReal(scratch_, realMarker, value);
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::date(double secondsSinceReferenceDate) {
  scratch_.clear();
  appendReal(scratch_, dateMarker, secondsSinceReferenceDate);
  return unique();
}

std::optional<BinaryPropertyListWriter::Ref> BinaryPropertyListWriter::string(std::string_view text) {
  scratch_.clear();
  // Only bytes below 0x80 count as ASCII, one byte a character, with the byte count.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    appendMarker(scratch_, asciiMarker, text.size());
    scratch_.append(text);
    return unique();
  }
  // Non-ASCII text must be valid UTF-8; its count is then of UTF-16 units, 2 bytes each, so 'é'
  // becomes 0x61 0x00 0xE9 and a character beyond the basic plane counts 2.
  if (!isValidUTF8(text)) return std::nullopt;
  const icu::UnicodeString units = toICU(text);
  appendMarker(scratch_, utf16Marker, static_cast<std::uint64_t>(units.length()));
  for (std::int32_t index = 0; index < units.length(); ++index) appendBigEndian(scratch_, units.charAt(index), 2);
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::data(std::span<const std::uint8_t> bytes) {
  scratch_.clear();
  appendMarker(scratch_, dataMarker, bytes.size());
  scratch_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::uid(std::uint64_t value) {
  // The low nibble is the width less one: 5 gives 0x80 0x05, and 256 gives 0x81 0x01 0x00.
  const std::uint8_t width = bytesNeeded(value);
  scratch_.assign(1, static_cast<char>(uidMarker | (width - 1)));
  appendBigEndian(scratch_, value, width);
  return unique();
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::reserve() {
  // A size-0 placeholder kept out of slots_, so containers are never merged; write() refuses until
  // fill() gives it contents.
  objects_.emplace_back();
  ++emptyContainers_;
  return objects_.size() - 1;
}

void BinaryPropertyListWriter::array(Ref container, std::span<const Ref> elements) {
  fill(container, arrayMarker, elements.size(), elements, {});
}

void BinaryPropertyListWriter::dictionary(Ref container, std::span<const Ref> keys, std::span<const Ref> values) {
  if (keys.size() != values.size()) throw std::logic_error("a dictionary of unequal numbers of keys and values");
  fill(container, dictionaryMarker, keys.size(), keys, values);
}

void BinaryPropertyListWriter::fill(Ref container, std::uint8_t marker, std::uint64_t count, std::span<const Ref> first,
                                    std::span<const Ref> second) {
  // at() throws for a number never made; a scalar's size is never 0, so filling a scalar throws
  // just as a second fill does.
  Object& object = objects_.at(container);
  if (object.size != 0) throw std::logic_error("a container filled twice");
  object.at = bytes_.size();
  appendMarker(bytes_, marker, count);
  object.size = bytes_.size() - object.at;
  object.firstRef = refs_.size();
  object.refCount = first.size() + second.size();
  refs_.insert(refs_.end(), first.begin(), first.end());
  refs_.insert(refs_.end(), second.begin(), second.end());
  --emptyContainers_;
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::unique() {
  // Keeps slots_ at most half full so that every probe ends at an empty slot; the first call grows
  // it to 64.
  if (2 * (scalars_ + 1) > slots_.size()) grow();
  const std::size_t hash = std::hash<std::string_view>{}(scratch_);
  const std::size_t mask = slots_.size() - 1;
  std::size_t index = hash & mask;
  // Linear probing over a power-of-two table: a match by hash and bytes returns the stored number,
  // and otherwise `index` ends on the empty slot filled below.
  for (; slots_[index].object != noObject; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.hash == hash && bytesOf(objects_[slot.object]) == scratch_) return slot.object;
  }
  const Ref object = objects_.size();
  objects_.push_back({bytes_.size(), scratch_.size()});
  bytes_.append(scratch_);
  slots_[index] = {hash, object};
  ++scalars_;
  return object;
}

void BinaryPropertyListWriter::grow() {
  // Doubling from 64 keeps the mask valid; the stored hashes are reused, so nothing is hashed
  // again.
  std::vector<Slot> slots(std::max<std::size_t>(64, 2 * slots_.size()));
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.object == noObject) continue;
    std::size_t index = slot.hash & mask;
    while (slots[index].object != noObject) index = (index + 1) & mask;
    slots[index] = slot;
  }
  slots_ = std::move(slots);
}

Data BinaryPropertyListWriter::write() const {
  if (emptyContainers_ != 0) throw std::logic_error("a binary property list with a container left empty");
  // The reference width comes from the object count, the offset width from the table's start,
  // which lies past every object.
  const std::uint8_t refSize = bytesNeeded(objects_.size());
  // The header, every object's bytes and every reference. For {"alpha": 0.5}, bytes_ holds 6 + 9 +
  // 1 bytes and refs_ two one-byte references, so the table starts at 8 + 16 + 2 = 26.
  const std::size_t tableOffset = 8 + bytes_.size() + refs_.size() * refSize;
  const std::uint8_t offsetSize = bytesNeeded(tableOffset);
  Data out;
  out.reserve(tableOffset + objects_.size() * offsetSize + 32);
  const std::string_view header = "bplist00";
  out.insert(out.end(), header.begin(), header.end());
  std::vector<std::uint64_t> offsets;
  offsets.reserve(objects_.size());
  // Objects go out in number order, not in bytes_ order: in the example, object 0 at 8 is 0xD1
  // 0x01 0x02, the string sits at 11 and the real at 17.
  for (const Object& object : objects_) {
    offsets.push_back(out.size());
    const std::string_view bytes = bytesOf(object);
    out.insert(out.end(), bytes.begin(), bytes.end());
    for (std::size_t index = object.firstRef; index < object.firstRef + object.refCount; ++index)
      appendBigEndian(out, refs_[index], refSize);
  }
  for (const std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
  out.insert(out.end(), 6, 0);  // unused bytes and the sort version
  // The two widths and three 8-byte numbers end the 32-byte trailer, so the example totals 26 + 3
  // + 32 = 61 bytes.
  out.push_back(offsetSize);
  out.push_back(refSize);
  appendBigEndian(out, objects_.size(), 8);
  appendBigEndian(out, 0, 8);  // the top object is the first
  appendBigEndian(out, tableOffset, 8);
  return out;
}

}  // namespace Foundation::detail
