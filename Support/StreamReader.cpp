#include "Support/StreamReader.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace Support {

namespace {

// The bytes the scan looks at in one step.
constexpr std::size_t blockLength = 64;

// Bit i of `matches` is set where byte i of a block is the byte looked for, bit i of `high` where it is
// not ASCII.
struct BlockMarks {
  std::uint64_t matches;
  std::uint64_t high;
};

// The marks of the block at `bytes`: sixteen bytes a step with SSE2 (which every x86-64 has), one at a
// time elsewhere. Most text is plain ASCII, so the high bits are gathered only when one is set.
inline BlockMarks markBlock(const std::uint8_t* bytes, std::uint8_t wanted) noexcept {
#if defined(__SSE2__)
  const auto load = [bytes](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)); };
  const __m128i first = load(0), second = load(16), third = load(32), fourth = load(48);
  const auto gather = [](__m128i a, __m128i b, __m128i c, __m128i d) {
    const auto bits = [](__m128i vector) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(vector))); };
    return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
  };
  const __m128i byte = _mm_set1_epi8(static_cast<char>(wanted));
  BlockMarks marks{gather(_mm_cmpeq_epi8(first, byte), _mm_cmpeq_epi8(second, byte), _mm_cmpeq_epi8(third, byte),
                          _mm_cmpeq_epi8(fourth, byte)),
                   0};
  if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(first, second), _mm_or_si128(third, fourth))) != 0)
    marks.high = gather(first, second, third, fourth);
  return marks;
#else
  BlockMarks marks{0, 0};
  for (std::size_t at = 0; at < blockLength; ++at) {
    marks.matches |= std::uint64_t{bytes[at] == wanted} << at;
    marks.high |= std::uint64_t{bytes[at] >= 0x80} << at;
  }
  return marks;
#endif
}

}  // namespace

StreamReader::Shared StreamReader::fromURL(const Foundation::URL& url, const std::string& delimiter,
                                           Foundation::NSStringEncoding encoding, std::int64_t chunkSize) {
  return make(Foundation::NSFileHandle::fileHandleForReadingFromURL(url), delimiter, encoding, chunkSize);
}

StreamReader::Shared StreamReader::fromPath(const std::string& path, const std::string& delimiter,
                                            Foundation::NSStringEncoding encoding, std::int64_t chunkSize) {
  auto handle = Foundation::NSFileHandle::fileHandleForReadingAtPath(path);
  if (!handle) return {};
  return make(std::move(handle), delimiter, encoding, chunkSize);
}

StreamReader::Shared StreamReader::make(std::shared_ptr<Foundation::NSFileHandle> handle,
                                        const std::string& delimiter, Foundation::NSStringEncoding encoding,
                                        std::int64_t chunkSize) {
  auto delimData = Foundation::dataUsingEncoding(delimiter, encoding);
  if (!delimData) return {};
  return Shared(std::make_shared<StreamReader>(Token{}, std::move(handle), std::move(*delimData), encoding, chunkSize));
}

StreamReader::StreamReader(Token, std::shared_ptr<Foundation::NSFileHandle> handle, Foundation::Data delimiter,
                           Foundation::NSStringEncoding encoding_, std::int64_t chunkSize_)
    : encoding(encoding_),
      chunkSize(chunkSize_),
      fileHandle_(std::move(handle)),
      delimData(std::move(delimiter)),
      quick_((encoding_ == Foundation::StringEncoding::utf8 || encoding_ == Foundation::StringEncoding::ascii) &&
             delimData.size() == 1) {}

StreamReader::~StreamReader() { close(); }

std::size_t StreamReader::chunkLength() const noexcept {
  return static_cast<std::size_t>(std::max<std::int64_t>(chunkSize, 1));
}

// Notes the ends in the bytes after those looked at, a block at a time, until the list of ends is
// nearly full or the bytes read run out; false when it noted none, also on a closed reader and at the
// end. A whole block without an end lies in a long line: the next place where one may lie is found
// by memchr, faster than block by block, and the line is left to be validated whole.
bool StreamReader::noteEnds() {
  nextEnd_ = endCount_ = 0;
  if (atEof_ || !fileHandle_) return false;
  if (delimData.empty()) {
    scanned_ = end_;
    return false;
  }
  // Kept in locals, as the stores to the list might otherwise alias them.
  const std::uint8_t* const bytes = buffer_.get();
  const std::uint8_t last = delimData.back();
  const std::size_t end = end_;
  std::size_t scanned = scanned_, count = 0;
  bool decodeLine = decodeLine_;
  while (scanned != end && count + blockLength <= ends_.size()) {
    const std::size_t block = scanned;
    BlockMarks marks = markBlock(bytes + block, last);
    if (end - block >= blockLength) [[likely]] {
      scanned += blockLength;
      if (marks.matches == 0) {
        const void* found = std::memchr(bytes + scanned, last, end - scanned);
        scanned = found == nullptr ? end : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes);
        decodeLine = true;
        continue;
      }
    } else {
      const std::uint64_t inBlock = (std::uint64_t{1} << (end - block)) - 1;
      marks.matches &= inBlock;
      marks.high &= inBlock;
      scanned = end;
    }
    const auto at = [block](std::uint64_t ends) { return block + static_cast<unsigned>(std::countr_zero(ends)); };
    if ((marks.high | static_cast<std::uint64_t>(decodeLine)) == 0) [[likely]] {
      for (std::uint64_t ends = marks.matches; ends != 0; ends &= ends - 1) ends_[count++] = at(ends);
      continue;
    }
    for (std::uint64_t ends = marks.matches; ends != 0; ends &= ends - 1) {
      const std::uint64_t upToEnd = ends ^ (ends - 1);
      ends_[count++] = at(ends) | (decodeLine || (marks.high & upToEnd) != 0 ? decodeFlag : 0);
      marks.high &= ~upToEnd;
      decodeLine = false;
    }
    decodeLine = marks.high != 0;
  }
  scanned_ = scanned;
  decodeLine_ = decodeLine;
  endCount_ = count;
  return count != 0;
}

// Where the next delimiter starts among the bytes read; false when it is not among them. A delimiter
// of several bytes is checked at each place where its last byte lies, against the pending bytes
// before, which stay in the buffer: one split between chunks is found once its end arrives.
bool StreamReader::findDelimiter(std::size_t& at) {
  const std::size_t size = delimData.size();
  while (nextEnd_ != endCount_ || noteEnds()) {
    const std::size_t last = ends_[nextEnd_++] & ~decodeFlag;
    if (size == 1) {
      at = last;
      return true;
    }
    if (last + 1 >= start_ + size && std::memcmp(buffer_.get() + last + 1 - size, delimData.data(), size - 1) == 0) {
      at = last + 1 - size;
      return true;
    }
  }
  return false;
}

// A line decoded in full: one in another encoding, after a delimiter of several bytes, with bytes
// other than ASCII or passed over, or one whose head spilled into the carry, which UTF-8 and ASCII
// text then takes over as it is.
std::optional<std::string> StreamReader::decode(std::size_t from, std::size_t length) {
  const auto* bytes = buffer_.get() + from;
  if (carry_.empty()) return Foundation::stringFromBytes({bytes, length}, encoding);
  carry_.append(reinterpret_cast<const char*>(bytes), length);
  longLine_ = carry_.capacity();
  return Foundation::stringFromBytes(std::exchange(carry_, {}), encoding);
}

// Room for `length` more bytes after `end_`. A scanned head of the pending line that fills half the
// buffer spills into the carry, so that the buffer stays a few chunks long and in cache however long
// the lines; its last bytes stay, as a delimiter may start among them. Then the pending bytes move to
// the front when they fill at most half the buffer, and the buffer doubles otherwise (only a chunk of
// many lines, not yet scanned, makes it grow further). No end noted is left when the reader
// reads, so none moves.
void StreamReader::makeRoom(std::size_t length) {
  if (capacity_ - end_ >= length) return;
  const std::size_t overlap = delimData.empty() ? 0 : delimData.size() - 1;
  const std::size_t head = std::max(start_, scanned_ - std::min(scanned_, overlap)) - start_;
  if (head > 0 && 2 * head >= capacity_) {
    // Long lines tend to come alike: the carry starts with the room the last one took.
    if (carry_.empty()) carry_.reserve(std::max(longLine_, head));
    carry_.append(reinterpret_cast<const char*>(buffer_.get() + start_), head);
    start_ += head;
    // The line is handed out by the read that reaches its end; should a read fail on the way, the
    // next call must still join the carry to it.
    decodeLine_ = true;
  }
  const std::size_t pending = end_ - start_;
  if (2 * pending <= capacity_ && capacity_ - pending >= length) {
    std::memmove(buffer_.get(), buffer_.get() + start_, pending);
  } else {
    const std::size_t capacity = std::max(2 * capacity_, pending + length);
    auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity + blockLength);
    if (pending > 0) std::memcpy(larger.get(), buffer_.get() + start_, pending);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  }
  scanned_ -= start_;
  start_ = 0;
  end_ = pending;
}

// Appends up to one chunk from the file; false when the file delivered no bytes. The room grows
// with what the file delivers, so a huge chunk size over a small file costs no more than the file.
// The block after what was read is cleared, so that a block loaded over the end holds no stale or
// unset bytes.
bool StreamReader::readChunk() {
  constexpr std::size_t firstPiece = 64 * 1024;
  const std::size_t wanted = chunkLength();
  std::size_t delivered = 0;
  while (delivered < wanted) {
    const std::size_t piece = std::min(wanted - delivered, std::max(firstPiece, end_ - start_));
    makeRoom(piece);
    const std::size_t count = fileHandle_->readInto({buffer_.get() + end_, piece});
    end_ += count;
    delivered += count;
    if (count < piece) break;
  }
  std::memset(buffer_.get() + end_, 0, blockLength);
  return delivered > 0;
}

// The bytes after the last delimiter, once the file delivers no more. They stay where they are until
// the next read.
std::optional<std::string> StreamReader::lastLine() {
  atEof_ = true;
  const std::size_t from = start_, length = end_ - start_;
  restart();
  if (length == 0 && carry_.empty()) return std::nullopt;
  return decode(from, length);
}

// Any line, decoded in full: the state moves on before the decoding, as the bytes stay where they are
// until the next read.
std::optional<std::string> StreamReader::readLine() {
  if (atEof_ || !fileHandle_) return std::nullopt;
  std::size_t at;
  while (!findDelimiter(at))
    if (!readChunk()) return lastLine();
  const std::size_t from = start_, length = at - from;
  start_ = at + delimData.size();
  return decode(from, length);
}

void StreamReader::restart() noexcept {
  start_ = end_ = scanned_ = nextEnd_ = endCount_ = 0;
  decodeLine_ = false;
}

void StreamReader::rewind() {
  if (!fileHandle_) return;
  fileHandle_->seekToFileOffset(0);
  restart();
  carry_.clear();
  atEof_ = false;
}

void StreamReader::close() {
  if (fileHandle_) fileHandle_->closeFile();
  fileHandle_.reset();
  forgetEnds();
}

StreamReader::AnyIterator StreamReader::makeIterator() {
  return AnyIterator([self = shared_from_this()] { return self->nextLine(); });
}

}  // namespace Support
