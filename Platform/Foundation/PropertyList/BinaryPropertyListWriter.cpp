#include "Platform/Foundation/PropertyList/BinaryPropertyListWriter.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include <unicode/unistr.h>

#include "Platform/Foundation/Text/ICUText.hpp"
#include "Platform/Foundation/Text/UTF8.hpp"

namespace Foundation::detail {
namespace {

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
  std::uint8_t count = 1;
  while (count < 8 && (value >> (8 * count)) != 0) ++count;
  return count;
}

template <class Buffer>
void appendBigEndian(Buffer& out, std::uint64_t value, std::uint8_t width) {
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
  if (count < 15) {
    out.push_back(static_cast<char>(marker | count));
    return;
  }
  out.push_back(static_cast<char>(marker | 0x0F));
  appendInteger(out, count);
}

std::string realObject(std::uint8_t marker, double value) {
  std::string out(1, static_cast<char>(marker));
  appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
  return out;
}

}  // namespace

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::boolean(bool value) {
  return unique(Bytes(1, static_cast<char>(value ? trueMarker : falseMarker)));
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::integer(std::uint64_t pattern) {
  Bytes out;
  appendInteger(out, pattern);
  return unique(std::move(out));
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::unsignedInteger(std::uint64_t value) {
  Bytes out(1, static_cast<char>(integerMarker | 4));
  appendBigEndian(out, 0, 8);
  appendBigEndian(out, value, 8);
  return unique(std::move(out));
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::real(double value) { return unique(realObject(realMarker, value)); }

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::date(double secondsSinceReferenceDate) {
  return unique(realObject(dateMarker, secondsSinceReferenceDate));
}

std::optional<BinaryPropertyListWriter::Ref> BinaryPropertyListWriter::string(std::string_view text) {
  Bytes out;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    appendMarker(out, asciiMarker, text.size());
    out.append(text);
    return unique(std::move(out));
  }
  if (!isValidUTF8(text)) return std::nullopt;
  const icu::UnicodeString units = toICU(text);
  appendMarker(out, utf16Marker, static_cast<std::uint64_t>(units.length()));
  for (std::int32_t index = 0; index < units.length(); ++index) appendBigEndian(out, units.charAt(index), 2);
  return unique(std::move(out));
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::data(std::span<const std::uint8_t> bytes) {
  Bytes out;
  appendMarker(out, dataMarker, bytes.size());
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return unique(std::move(out));
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::uid(std::uint64_t value) {
  const std::uint8_t width = bytesNeeded(value);
  Bytes out(1, static_cast<char>(uidMarker | (width - 1)));
  appendBigEndian(out, value, width);
  return unique(std::move(out));
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::reserve() {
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
  Object& object = objects_.at(container);
  if (!object.bytes.empty()) throw std::logic_error("a container filled twice");
  appendMarker(object.bytes, marker, count);
  object.firstRef = refs_.size();
  object.refCount = first.size() + second.size();
  refs_.insert(refs_.end(), first.begin(), first.end());
  refs_.insert(refs_.end(), second.begin(), second.end());
  storedBytes_ += object.bytes.size();
  --emptyContainers_;
}

BinaryPropertyListWriter::Ref BinaryPropertyListWriter::unique(Bytes bytes) {
  const auto [found, added] = scalars_.try_emplace(bytes, objects_.size());
  if (!added) return found->second;
  storedBytes_ += bytes.size();
  objects_.push_back({std::move(bytes)});
  return found->second;
}

Data BinaryPropertyListWriter::write() const {
  if (emptyContainers_ != 0) throw std::logic_error("a binary property list with a container left empty");
  const std::uint8_t refSize = bytesNeeded(objects_.size());
  const std::size_t tableOffset = 8 + storedBytes_ + refs_.size() * refSize;
  const std::uint8_t offsetSize = bytesNeeded(tableOffset);
  Data out;
  out.reserve(tableOffset + objects_.size() * offsetSize + 32);
  const std::string_view header = "bplist00";
  out.insert(out.end(), header.begin(), header.end());
  std::vector<std::uint64_t> offsets;
  offsets.reserve(objects_.size());
  for (const Object& object : objects_) {
    offsets.push_back(out.size());
    out.insert(out.end(), object.bytes.begin(), object.bytes.end());
    for (std::size_t index = object.firstRef; index < object.firstRef + object.refCount; ++index)
      appendBigEndian(out, refs_[index], refSize);
  }
  for (const std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
  out.insert(out.end(), 6, 0);  // unused bytes and the sort version
  out.push_back(offsetSize);
  out.push_back(refSize);
  appendBigEndian(out, objects_.size(), 8);
  appendBigEndian(out, 0, 8);  // the top object is the first
  appendBigEndian(out, tableOffset, 8);
  return out;
}

}  // namespace Foundation::detail
