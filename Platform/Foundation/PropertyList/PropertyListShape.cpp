/*
 * Checks property lists before they are read and gives the binary reader bounded access to the
 * bytes. BinaryLayout reads the binary trailer once, then turns object numbers into offsets,
 * lengths, reference positions, dates and texts, refusing anything that would reach the offset
 * table or beyond. ShapeWalk follows the references from the top, refusing cycles, nesting past
 * the depth limit and expansion past the weight limit, and collects texts holding NUL;
 * checkBinaryShape runs it. checkXMLShape scans XML text more lightly, allocateTable and freeTable
 * hand out large tables from mapped memory, and integerValue tells signed from unsigned library
 * integers.
 */
#include "Platform/Foundation/PropertyList/PropertyListShape.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <plist/plist.h>
#include <sys/mman.h>
#include <unicode/unistr.h>

#include "Platform/Foundation/Files/HugePages.hpp"
#include "Platform/Foundation/Text/ICUText.hpp"

namespace Foundation::detail {
namespace {

[[noreturn]] void refuse(const char* reason) { throw std::runtime_error(reason); }

constexpr std::size_t headerSize = 8;
constexpr std::size_t trailerSize = 32;
constexpr const char* nulInText = "A text holds the character NUL.";

// Folds bytes most significant first, so {0x01, 0x02} gives 258. Every caller here passes at most
// 8 bytes.
std::uint64_t readBigEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (const std::uint8_t byte : bytes) value = (value << 8) | byte;
  return value;
}

}  // namespace

// The trailer holds the offset size at byte 6 and the reference size at 7, then 8-byte big-endian
// fields for the object count, the top object and the table's position. Dividing rather than
// multiplying keeps the fit test from wrapping. With 100 bytes, the table at 60 and 2-byte
// offsets, at most (68 - 60) / 2 = 4 objects pass.
BinaryLayout::BinaryLayout(std::span<const std::uint8_t> data) : data_(data) {
  if (data.size() < headerSize + trailerSize + 1) refuse("The data is too short for a binary property list.");
  const auto trailer = data.last(trailerSize);
  offsetSize_ = trailer[6];
  refSize_ = trailer[7];
  count_ = readBigEndian(trailer.subspan(8, 8));
  top_ = readBigEndian(trailer.subspan(16, 8));
  tableOffset_ = readBigEndian(trailer.subspan(24, 8));
  const std::uint64_t tableLimit = data.size() - trailerSize;
  if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) refuse("Invalid trailer sizes.");
  if (count_ == 0 || top_ >= count_) refuse("Invalid object count.");
  if (tableOffset_ < headerSize || tableOffset_ > tableLimit || count_ > (tableLimit - tableOffset_) / offsetSize_) {
    refuse("The offset table lies outside the data.");
  }
}

// Measures one object without reading its value. Weight starts at objectOverhead, and kinds
// without a length return at once. A container gets the place of its references, twice its count
// for a dictionary (keys, then values). Data and texts add their length, so a UTF-16 text of 10
// units counts 30 bytes more.
BinaryLayout::Object BinaryLayout::object(std::uint64_t index) const {
  const std::uint64_t offset = offsetOf(index);
  const std::uint8_t marker = data_[offset];
  const std::uint8_t kind = marker >> 4;
  Object result{objectOverhead, 0, 0};
  std::uint64_t position = offset + 1;
  const bool counted = kind == 0x4 || kind == 0x5 || kind == 0x6 || kind == 0x7 || kind >= 0xA;
  if (!counted) return result;
  const std::uint64_t length = countAt(marker, position);
  if (kind >= 0xA) {
    const std::uint64_t refs = kind == 0xD ? 2 * length : length;
    // Bounding length by the table offset first keeps 2 * length from wrapping.
    if (length > tableOffset_ || refs > (tableOffset_ - position) / refSize_) refuse("A container lies outside the data.");
    // position is at least 9 here, so a nonzero firstRef marks a container, even one with no
    // references.
    result.firstRef = position;
    result.refCount = refs;
    return result;
  }
  const std::uint64_t unitSize = kind == 0x6 ? 2 : 1;
  if (length > (tableOffset_ - position) / unitSize) refuse("An object lies outside the data.");
  result.holdsNul = (kind == 0x5 || kind == 0x6) && holdsNul(position, length, unitSize);
  result.weight += length * (kind == 0x6 ? 3 : 1);  // a UTF-16 unit turns into at most 3 UTF-8 bytes
  return result;
}

// The caller keeps position below container.refCount; object() already checked that all those
// references lie before the offset table.
std::uint64_t BinaryLayout::ref(const Object& container, std::uint64_t position) const {
  const std::uint64_t index = readBigEndian(data_.subspan(container.firstRef + position * refSize_, refSize_));
  if (index >= count_) refuse("A reference points past the last object.");
  return index;
}

double BinaryLayout::date(std::uint64_t index) const {
  constexpr std::uint8_t dateMarker = 0x33;  // a date of 8 bytes, the only size there is
  const std::uint64_t offset = offsetOf(index);
  // offsetOf keeps offset below tableOffset_, so the subtraction cannot wrap; eight bytes must
  // follow the marker before the table.
  if (data_[offset] != dateMarker || tableOffset_ - offset - 1 < sizeof(double)) refuse("A date lies outside the data.");
  return std::bit_cast<double>(readBigEndian(data_.subspan(offset + 1, sizeof(double))));
}

// Repeats object()'s bounds check for a text on its own, and also refuses an index that is no
// text.
BinaryLayout::Units BinaryLayout::units(std::uint64_t index) const {
  const std::uint64_t offset = offsetOf(index);
  const std::uint8_t marker = data_[offset];
  const std::uint8_t kind = marker >> 4;
  if (kind != 0x5 && kind != 0x6) refuse("A text lies outside the data.");
  std::uint64_t position = offset + 1;
  const std::uint64_t length = countAt(marker, position);
  const std::uint64_t unitSize = kind == 0x6 ? 2 : 1;
  if (length > (tableOffset_ - position) / unitSize) refuse("An object lies outside the data.");
  return {position, length, unitSize};
}

std::string BinaryLayout::text(std::uint64_t index) const {
  const Units text = units(index);
  const auto bytes = data_.subspan(text.position, text.length * text.unitSize);
  // ASCII texts are copied byte for byte, NUL included. UTF-16 units are read big-endian into an
  // ICU string and converted by fromICU.
  if (text.unitSize == 1) return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  icu::UnicodeString utf16;
  for (std::size_t unit = 0; unit < bytes.size(); unit += 2) {
    utf16.append(static_cast<char16_t>((bytes[unit] << 8) | bytes[unit + 1]));
  }
  return fromICU(utf16);
}

// The constructor made sure count_ entries fit in the table, so index must be below count_. An
// offset inside the header, at the table or past it is refused, which keeps data_[offset]
// readable.
std::uint64_t BinaryLayout::offsetOf(std::uint64_t index) const {
  const std::uint64_t offset = readBigEndian(data_.subspan(tableOffset_ + index * offsetSize_, offsetSize_));
  if (offset < headerSize || offset >= tableOffset_) refuse("An object lies outside the data.");
  return offset;
}

// A low nibble below 15 is the count itself. At 15 an integer object follows: marker 0x1n holding
// 2^n bytes, with n from 0 to 3. For marker 0x5F followed by 0x10 0x14, the length is 20 and
// position moves 2 bytes on, to the first unit.
std::uint64_t BinaryLayout::countAt(std::uint8_t marker, std::uint64_t& position) const {
  if ((marker & 0x0F) != 0x0F) return marker & 0x0F;
  if (position >= tableOffset_) refuse("A length lies outside the data.");
  const std::uint8_t lengthMarker = data_[position];
  if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0F) > 3) refuse("Invalid length marker.");
  const std::uint64_t width = std::uint64_t{1} << (lengthMarker & 0x0F);
  if (width > tableOffset_ - position - 1) refuse("A length lies outside the data.");
  const std::uint64_t length = readBigEndian(data_.subspan(position + 1, width));
  position += 1 + width;
  return length;
}

// A unit counts as NUL when all its bytes are zero, so for UTF-16 both bytes must be zero.
bool BinaryLayout::holdsNul(std::uint64_t position, std::uint64_t length, std::uint64_t unitSize) const {
  const auto units = data_.subspan(position, length * unitSize);
  for (std::size_t index = 0; index < units.size(); index += unitSize) {
    if (units[index] == 0 && (unitSize == 1 || units[index + 1] == 0)) return true;
  }
  return false;
}

namespace {

constexpr std::size_t largeTable = std::size_t{1} << 20;

}  // namespace

// Tables of 1 MiB or more come from anonymous mappings with a hint for huge pages, and smaller
// ones from operator new. freeTable must get the same size to take the matching path.
void* allocateTable(std::size_t bytes) {
  if (bytes < largeTable) return ::operator new(bytes);
  void* table = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (table == MAP_FAILED) throw std::bad_alloc();
  preferHugePages(table, bytes);
  return table;
}

void freeTable(void* table, std::size_t bytes) noexcept {
  if (bytes < largeTable) {
    ::operator delete(table);
    return;
  }
  (void)::munmap(table, bytes);
}

namespace {

// Depth-first walk over the references with a stack of our own, remembering each object's height and
// expanded weight, so that shared objects are measured once and the walk stays linear.
class ShapeWalk {
 public:
  ShapeWalk(const BinaryLayout& layout, const PropertyListLimits& limits)
      : layout_(layout), limits_(limits), marks_(layout.count()) {}

  // The text objects holding NUL, once run.
  std::vector<std::uint64_t> nulTexts_;

  // Each pass either finishes the top frame, once its references are used up, or takes its next
  // reference. A child still open lies on the current path, so the list is cyclic. A child already
  // done is folded in without being walked again: an object referred to three times adds its
  // weight three times but is measured once.
  void run() {
    enter(layout_.top());
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next == frame.object.refCount) {
        finish(frame);
        continue;
      }
      const std::uint64_t child = layout_.ref(frame.object, frame.next++);
      const Mark& mark = marks_[child];
      if (mark.state == State::open) refuse("The property list refers to itself.");
      if (mark.state == State::unseen) {
        enter(child);
        continue;
      }
      frame.height = std::max(frame.height, mark.height);
      frame.weight = saturatedAdd(frame.weight, mark.weight);
    }
    // Heights count containers, so the top's height is held against the depth limit after the
    // walk; the stack check in enter bounds the walk itself.
    const Mark& top = marks_[layout_.top()];
    if (top.height > limits_.maximumDepth) refuse("Too many nested arrays or dictionaries.");
    if (top.weight > limits_.maximumWeight) refuse("The property list expands beyond the memory allowed.");
  }

 private:
  enum class State : std::uint8_t { unseen, open, done };
  // What the walk knows of one object, in one place: a visit reads or writes all of it, so in a list too
  // large for the cache an object costs one line of memory rather than three.
  struct Mark {
    std::uint64_t weight = 0;
    // Containers inside one another, each an object of at least a byte: the readers take less than 4 GiB.
    std::uint32_t height = 0;
    State state = State::unseen;
  };
  struct Frame {
    std::uint64_t index;
    BinaryLayout::Object object;
    std::uint64_t next = 0;
    std::uint32_t height = 0;  // the highest child so far
    std::uint64_t weight;
  };

  // Clamps at 2^64-1 instead of wrapping, so a huge expansion still fails the weight test.
  static std::uint64_t saturatedAdd(std::uint64_t a, std::uint64_t b) { return a > ~std::uint64_t{0} - b ? ~std::uint64_t{0} : a + b; }

  void enter(std::uint64_t index) {
    // Checked before the push, so at most maximumDepth + 1 frames stand at once. Scalars get a
    // frame too, finished on the next pass since they have no references.
    if (stack_.size() > limits_.maximumDepth) refuse("Too many nested arrays or dictionaries.");
    marks_[index].state = State::open;
    const BinaryLayout::Object object = layout_.object(index);
    if (object.holdsNul) {
      if (!limits_.textsMayHoldNul) refuse(nulInText);
      nulTexts_.push_back(index);
    }
    stack_.push_back({index, object, 0, 0, object.weight});
  }

  void finish(const Frame& frame) {
    Mark& mark = marks_[frame.index];
    // A scalar has height 0 and a container one more than its highest child, so an array of arrays
    // of integers reaches 2.
    mark.height = frame.height + (isContainer(frame) ? 1 : 0);
    mark.weight = frame.weight;
    mark.state = State::done;
    // Refusing here stops the walk at the first object past the limit, before its parent grows any
    // further.
    if (mark.weight > limits_.maximumWeight) refuse("The property list expands beyond the memory allowed.");
    stack_.pop_back();
    if (stack_.empty()) return;
    Frame& parent = stack_.back();
    parent.height = std::max(parent.height, mark.height);
    parent.weight = saturatedAdd(parent.weight, mark.weight);
  }

  // Containers have a place for their references, even an empty one.
  static bool isContainer(const Frame& frame) { return frame.object.firstRef != 0; }

  const BinaryLayout& layout_;
  const PropertyListLimits& limits_;
  ObjectTable<Mark> marks_;
  std::vector<Frame> stack_;
};

}  // namespace

// The indexes of texts holding NUL come back in ascending order, each once, since an object is
// entered only while unseen.
std::vector<std::uint64_t> checkBinaryShape(std::span<const std::uint8_t> data, const PropertyListLimits& limits) {
  const BinaryLayout layout(data);
  ShapeWalk walk(layout, limits);
  walk.run();
  std::sort(walk.nulTexts_.begin(), walk.nulTexts_.end());
  return std::move(walk.nulTexts_);
}

namespace {

// A character reference ("&#233;", "&#xE9;") to NUL, or to no character at all: XML allows neither,
// and the library would make a text that runs on past a NUL of it.
bool refersToNoCharacter(std::string_view reference) {
  const bool isHex = reference.starts_with('x') || reference.starts_with('X');
  if (isHex) reference.remove_prefix(1);
  const auto end = reference.find_first_not_of(isHex ? "0123456789abcdefABCDEF" : "0123456789");
  std::string_view digits = reference.substr(0, end);
  // Leading zeros are dropped before counting. "&#0;" leaves no digit and is refused, "&#x0041;"
  // leaves "41" and passes, and more than 6 hex or 7 decimal significant digits is refused.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  return digits.empty() || digits.size() > (isHex ? 6u : 7u);
}

}  // namespace

// Refuses NUL anywhere, character references to no character, and nesting deeper than the reader
// allows. Depth comes from a scan of '<' rather than a parse: comments, CDATA sections, processing
// instructions and declarations are skipped whole, and a closing tag lowers the count but never
// below zero.
void checkXMLShape(std::span<const std::uint8_t> data, const PropertyListLimits& limits) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (text.find('\0') != std::string_view::npos) refuse(nulInText);
  for (std::size_t reference = text.find("&#"); reference != std::string_view::npos;
       reference = text.find("&#", reference + 2)) {
    if (refersToNoCharacter(text.substr(reference + 2))) refuse("A character reference names no character.");
  }
  std::size_t depth = 0;
  std::size_t position = 0;
  // Skips to just past `terminator`, or to the end of the text.
  const auto skipPast = [&](std::string_view terminator) {
    const std::size_t end = text.find(terminator, position);
    position = end == std::string_view::npos ? text.size() : end + terminator.size();
  };
  while ((position = text.find('<', position)) != std::string_view::npos) {
    const std::string_view rest = text.substr(position);
    if (rest.starts_with("<!--")) {
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (rest.starts_with("<?")) {
      skipPast("?>");
    } else if (rest.starts_with("<!")) {
      skipPast(">");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      skipPast(">");
    } else {
      const std::size_t end = text.find('>', position);
      // An element ending in "/>", such as <true/>, opens nothing. With maximumDepth 512, <plist>,
      // 512 nested arrays and an <integer> inside make 514 open elements and pass; one more array
      // is refused.
      const bool selfClosing = end != std::string_view::npos && end > position && text[end - 1] == '/';
      // Beside the containers, the <plist> element around them and a value's own element in the
      // innermost: the reader counts the containers alone.
      if (!selfClosing && ++depth > limits.maximumDepth + 2) refuse("Too many nested arrays or dictionaries.");
      position = end == std::string_view::npos ? text.size() : end + 1;
    }
  }
}

// libplist gives the raw 64 bits, and those up to 2^63-1 are signed. Above that, the node is
// written as XML and a "<integer>-" in it marks a negative. So bits of 2^64-1 become -1 when
// negative and 18446744073709551615 otherwise. If no XML comes back, the value is read as signed.
std::variant<std::int64_t, std::uint64_t> integerValue(void* node) {
  std::uint64_t bits = 0;
  plist_get_uint_val(static_cast<plist_t>(node), &bits);
  if (bits <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<std::int64_t>(bits);
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(static_cast<plist_t>(node), &xml, &length);
  const std::unique_ptr<char, decltype(&std::free)> owned(xml, &std::free);
  if (xml != nullptr && std::string_view(xml, length).find("<integer>-") == std::string_view::npos) return bits;
  return static_cast<std::int64_t>(bits);
}

}  // namespace Foundation::detail
