#include "Platform/Foundation/PropertyList/PropertyListBinary.hpp"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <unicode/utf8.h>

#include "Platform/Foundation/Coding/KeyIndex.hpp"
#include "Platform/Foundation/PropertyList/PropertyListShape.hpp"

namespace Foundation::detail {
namespace {

constexpr std::size_t headerSize = 8;
constexpr std::size_t trailerSize = 32;
// What checkBinaryShape counts for an object, beside its bytes: the walk below weighs the tree it
// makes as the check does, so that it stops wherever the check would refuse.
constexpr std::uint64_t objectWeight = 64;

// Thrown where the walk cannot go on. Only then is the reason looked for, by the shape check.
struct Unreadable {};
[[noreturn]] void stop() { throw Unreadable{}; }

// The 8 bytes at `bytes` as a big-endian number; a field of fewer is this shifted right by the bytes it
// lacks. Offsets, references and numbers are read so, in one load whatever their width (references of 3
// bytes, which a list of more than 65,536 objects has, cost no more than others): each lies before the
// trailer's 32 bytes, so that the load stays within the data.
[[gnu::always_inline]] inline std::uint64_t bigEndianWord(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

// The `width` bytes (1 to 8) at `bytes` as a big-endian number.
[[gnu::always_inline]] inline std::uint64_t bigEndian(const std::uint8_t* bytes, std::uint64_t width) {
  return bigEndianWord(bytes) >> (8 * (8 - width));
}

// UTF-16 units (big-endian) in UTF-8, as the library converts them.
std::string fromUTF16(const std::uint8_t* units, std::uint64_t count) {
  std::string text(3 * count, '\0');  // a unit makes 3 bytes at most, a pair 4
  std::size_t size = 0;
  bool leadWaiting = false;
  UChar32 pair = 0;
  for (std::uint64_t at = 0; at < count; ++at) {
    const UChar32 unit = (units[2 * at] << 8) | units[2 * at + 1];
    if (U16_IS_LEAD(unit)) {
      if (!leadWaiting) pair = unit;
      leadWaiting = !leadWaiting;
      continue;
    }
    if (U16_IS_TRAIL(unit)) {
      if (!leadWaiting) continue;
      leadWaiting = false;
      U8_APPEND_UNSAFE(text.data(), size, U16_GET_SUPPLEMENTARY(pair, unit));
      continue;
    }
    U8_APPEND_UNSAFE(text.data(), size, unit);
  }
  text.resize(size);
  return text;
}

// Whether one of the `length` bytes at `bytes` is NUL, looked for a word of 8 at a time; the last word
// may reach past them, but, as in bigEndian, not past the data.
bool holdsNulByte(const std::uint8_t* bytes, std::uint64_t length) {
  constexpr std::uint64_t ones = 0x0101010101010101U;
  for (std::uint64_t at = 0; at < length; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, sizeof word);
    if (const std::uint64_t left = length - at; left < 8) {
      // The bytes past the text, made 0xFF: the high ones of a little-endian word, the low ones of a big-endian one.
      word |= std::endian::native == std::endian::little ? ~std::uint64_t{0} << (8 * left) : ~std::uint64_t{0} >> (8 * left);
    }
    if (((word - ones) & ~word & (ones << 7)) != 0) return true;
  }
  return false;
}

bool holdsNulUnit(const std::uint8_t* units, std::uint64_t count) {
  for (std::uint64_t at = 0; at < count; ++at) {
    if ((units[2 * at] | units[2 * at + 1]) == 0) return true;
  }
  return false;
}

// Builds the tree by following every reference, as the library does: an object referred to twice is
// read twice. The depth and weight limits bound that walk, cycles included (a cycle is as deep as the
// limit lets it go).
class Reader {
 public:
  Reader(std::span<const std::uint8_t> data, const BinaryLayout& layout, std::size_t maximumDepth,
         std::uint64_t maximumWeight)
      : data_(data.data()), layout_(layout), count_(layout.count()), maximumDepth_(maximumDepth), weightLeft_(maximumWeight) {
    // Read again from the trailer, which the layout has checked.
    const auto trailer = data.last(trailerSize);
    offsetSize_ = trailer[6];
    refSize_ = trailer[7];
    offsetShift_ = 8 * (8 - offsetSize_);
    refShift_ = 8 * (8 - refSize_);
    tableOffset_ = bigEndian(trailer.data() + 24, 8);
  }

  // Reads object `index` and hands `make` what its value is made of (a scalar, or a CodingValue), so
  // that the element or entry holding it is made in its place rather than moved there.
  template <class Make>
  void value(std::uint64_t index, std::size_t depth, const Make& make) {
    const std::uint64_t offset = offsetOf(index);
    const std::uint8_t marker = data_[offset];
    const std::uint8_t low = marker & 0x0F;
    const std::uint64_t contents = offset + 1;
    switch (marker >> 4) {
      case 0x0:
        if (marker != 0x08 && marker != 0x09) stop();
        weigh(objectWeight);
        return make(marker == 0x09);
      case 0x1: {
        if (low > 4) stop();
        const std::uint64_t width = std::uint64_t{1} << low;
        const std::uint8_t* bytes = scalar(contents, width);
        if (width <= 8) return make(static_cast<std::int64_t>(bigEndian(bytes, width)));
        // The library holds a 16-byte integer by its lower 8 bytes, as unsigned.
        const std::uint64_t bits = bigEndian(bytes + 8, 8);
        if (bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return make(bits);
        return make(static_cast<std::int64_t>(bits));
      }
      case 0x2:
        if (low == 2) return make(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(scalar(contents, 4), 4)))));
        if (low == 3) return make(std::bit_cast<double>(bigEndian(scalar(contents, 8), 8)));
        stop();
      case 0x3:
        if (low != 3) stop();
        return make(Date(std::bit_cast<double>(bigEndian(scalar(contents, 8), 8))));
      case 0xA:
      case 0xC: return make(array(offset, depth));
      case 0xD: return make(dictionary(offset, depth));
      default: return make(other(index, offset));
    }
  }

 private:
  // Data, texts and UIDs, apart from the numbers that most objects are.
  [[gnu::noinline]] CodingValue other(std::uint64_t index, std::uint64_t offset) {
    const std::uint8_t marker = data_[offset];
    switch (marker >> 4) {
      case 0x4: {
        std::uint64_t position = offset + 1;
        const std::uint64_t length = lengthAt(marker, position);
        if (length > tableOffset_ - position) stop();
        weigh(objectWeight + length);
        return CodingValue::data(Data(data_ + position, data_ + position + length));
      }
      case 0x5:
      case 0x6: {
        std::string made;
        const std::string_view read = text(index, offset, made);
        if (read == "$null") return CodingValue::null();  // how a null is stored
        return CodingValue::string(read.data() == made.data() ? std::move(made) : std::string(read));
      }
      case 0x8: {
        const std::uint64_t width = std::uint64_t{marker & 0x0Fu} + 1;
        const std::uint8_t* bytes = scalar(offset + 1, width);
        const std::uint64_t uid = width > 8 ? bigEndian(bytes + width - 8, 8) : bigEndian(bytes, width);
        if (uid > std::numeric_limits<std::uint32_t>::max()) stop();
        // As the XML form writes a reference: a dictionary holding the object's number.
        CodingValue::Dictionary entries;
        entries.emplace_back("CF$UID", CodingValue::integer(static_cast<std::int64_t>(uid)));
        return CodingValue::dictionary(std::move(entries));
      }
      default: stop();
    }
  }

  struct Refs {
    std::uint64_t position;  // of the first
    std::uint64_t count;     // of elements, or of a dictionary's keys (and as many values)
  };

  [[gnu::noinline]] CodingValue array(std::uint64_t offset, std::size_t depth) {
    const Refs refs = containerAt(offset, depth, 1);
    CodingValue::Array elements;
    elements.reserve(refs.count);
    const auto make = [&elements](auto&& made) { elements.emplace_back(std::forward<decltype(made)>(made)); };
    for (std::uint64_t element = 0; element < refs.count; ++element) {
      value(ref(refs.position + element * refSize_), depth + 1, make);
    }
    return CodingValue::array(std::move(elements));
  }

  [[gnu::noinline]] CodingValue dictionary(std::uint64_t offset, std::size_t depth) {
    const Refs refs = containerAt(offset, depth, 2);
    const std::uint64_t values = refs.position + refs.count * refSize_;
    CodingValue::Dictionary entries;
    entries.reserve(refs.count);
    std::string madeKey;
    std::string_view key;
    const auto make = [&entries, &key](auto&& made) {
      entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(std::forward<decltype(made)>(made)));
    };
    for (std::uint64_t pair = 0; pair < refs.count; ++pair) {
      const std::uint64_t keyIndex = ref(refs.position + pair * refSize_);
      key = text(keyIndex, offsetOf(keyIndex), madeKey);
      value(ref(values + pair * refSize_), depth + 1, make);
    }
    keepFirstOfEachKey(entries);  // the first of repeated keys stands
    return CodingValue::dictionary(std::move(entries));
  }

  // The references of the container at `offset`, `perElement` of them an element, once it is weighed
  // with the objects it refers to at their lightest: a container whose elements cannot all fit in the
  // weight left stops before they take room.
  Refs containerAt(std::uint64_t offset, std::size_t depth, std::uint64_t perElement) {
    if (depth >= maximumDepth_) stop();
    std::uint64_t position = offset + 1;
    const std::uint64_t count = lengthAt(data_[offset], position);
    if (count > tableOffset_ || perElement * count > (tableOffset_ - position) / refSize_) stop();
    if (perElement * count >= weightLeft_ / objectWeight) stop();
    weigh(objectWeight);
    return {position, count};
  }

  // Text object `index` at `offset` in UTF-8; stops at any other object. An ASCII text without NUL,
  // the usual key, is viewed where it stands; any other is made in `made`, which holds it for the view.
  std::string_view text(std::uint64_t index, std::uint64_t offset, std::string& made) {
    const std::uint8_t marker = data_[offset];
    if ((marker >> 4) != 0x5 && (marker >> 4) != 0x6) stop();
    std::uint64_t position = offset + 1;
    const std::uint64_t length = lengthAt(marker, position);
    const std::uint8_t* units = data_ + position;
    if ((marker >> 4) == 0x6) return madeText(index, units, length, made);
    if (length > tableOffset_ - position) stop();
    weigh(objectWeight + length);
    if (holdsNulByte(units, length)) {
      made = layout_.text(index);
      return made;
    }
    return {reinterpret_cast<const char*>(units), length};
  }

  // A UTF-16 text, kept apart from the ASCII keys read in passing.
  [[gnu::noinline]] std::string_view madeText(std::uint64_t index, const std::uint8_t* units, std::uint64_t length,
                                              std::string& made) {
    if (length == 0 || length > (tableOffset_ - static_cast<std::uint64_t>(units - data_)) / 2) stop();  // the library makes no text of no units
    weigh(objectWeight + 3 * length);  // a unit turns into 3 UTF-8 bytes at most
    made = holdsNulUnit(units, length) ? layout_.text(index) : fromUTF16(units, length);
    return made;
  }

  // The `width` bytes of a scalar at `position`, which must lie before the offset table.
  const std::uint8_t* scalar(std::uint64_t position, std::uint64_t width) {
    if (width > tableOffset_ - position) stop();
    weigh(objectWeight);
    return data_ + position;
  }

  void weigh(std::uint64_t weight) {
    if (weight > weightLeft_) stop();
    weightLeft_ -= weight;
  }

  [[nodiscard]] std::uint64_t offsetOf(std::uint64_t index) const {
    const std::uint64_t offset = bigEndianWord(data_ + tableOffset_ + index * offsetSize_) >> offsetShift_;
    if (offset < headerSize || offset >= tableOffset_) stop();
    return offset;
  }

  [[nodiscard]] std::uint64_t ref(std::uint64_t position) const {
    const std::uint64_t index = bigEndianWord(data_ + position) >> refShift_;
    if (index >= count_) stop();
    return index;
  }

  // The length in the marker's low nibble, or in the integer that follows when the nibble is 0xF;
  // `position` moves past it.
  std::uint64_t lengthAt(std::uint8_t marker, std::uint64_t& position) const {
    if ((marker & 0x0F) != 0x0F) return marker & 0x0F;
    if (position >= tableOffset_) stop();
    const std::uint8_t lengthMarker = data_[position];
    if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0F) > 3) stop();
    const std::uint64_t width = std::uint64_t{1} << (lengthMarker & 0x0F);
    if (width > tableOffset_ - position - 1) stop();
    const std::uint64_t length = bigEndian(data_ + position + 1, width);
    position += 1 + width;
    return length;
  }

  const std::uint8_t* data_;
  const BinaryLayout& layout_;
  std::uint64_t count_;
  std::size_t maximumDepth_;
  std::uint64_t weightLeft_;
  std::uint8_t offsetSize_ = 0;
  std::uint8_t refSize_ = 0;
  std::uint8_t offsetShift_ = 0;  // of an offset's word, as bigEndian shifts it
  std::uint8_t refShift_ = 0;
  std::uint64_t tableOffset_ = 0;
};

}  // namespace

CodingValue readBinaryPropertyList(std::span<const std::uint8_t> data, std::size_t maximumDepth,
                                   std::uint64_t maximumWeight) {
  const BinaryLayout layout(data);
  try {
    if (data[6] != '0' || data[7] != '0') stop();  // "bplist00", the one version the library reads
    CodingValue top;
    Reader(data, layout, maximumDepth, maximumWeight).value(layout.top(), 0, [&top](auto&& made) {
      top = CodingValue(std::forward<decltype(made)>(made));
    });
    return top;
  } catch (const Unreadable&) {
  }
  // The walk stops at whatever it cannot read, misshapen or not, and a misshapen list is refused for
  // its shape: the check's reasons say more than the library's refusal.
  (void)checkBinaryShape(data, {maximumDepth, maximumWeight, true});
  throw std::runtime_error("The binary property list cannot be read.");
}

}  // namespace Foundation::detail
