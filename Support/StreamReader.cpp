#include "Support/StreamReader.hpp"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Support {

namespace {

// The length of the plain ASCII run at the start of `bytes`: 32 bytes a step, then 8, then one.
std::size_t asciiPrefix(const std::uint8_t* bytes, std::size_t size) noexcept {
  constexpr std::uint64_t high = 0x8080808080808080ull;
  const auto word = [bytes](std::size_t at) {
    std::uint64_t value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
  };
  std::size_t at = 0;
  while (at + 32 <= size && ((word(at) | word(at + 8) | word(at + 16) | word(at + 24)) & high) == 0) at += 32;
  while (at + 8 <= size && (word(at) & high) == 0) at += 8;
  while (at < size && bytes[at] < 0x80) ++at;
  return at;
}

}  // namespace

std::shared_ptr<StreamReader> StreamReader::fromURL(const Foundation::URL& url, const std::string& delimiter,
                                                    Foundation::NSStringEncoding encoding, std::int64_t chunkSize) {
  return make(Foundation::NSFileHandle::fileHandleForReadingFromURL(url), delimiter, encoding, chunkSize);
}

std::shared_ptr<StreamReader> StreamReader::fromPath(const std::string& path, const std::string& delimiter,
                                                     Foundation::NSStringEncoding encoding, std::int64_t chunkSize) {
  auto handle = Foundation::NSFileHandle::fileHandleForReadingAtPath(path);
  if (!handle) return nullptr;
  return make(std::move(handle), delimiter, encoding, chunkSize);
}

std::shared_ptr<StreamReader> StreamReader::make(std::shared_ptr<Foundation::NSFileHandle> handle,
                                                 const std::string& delimiter, Foundation::NSStringEncoding encoding,
                                                 std::int64_t chunkSize) {
  auto delimData = Foundation::dataUsingEncoding(delimiter, encoding);
  if (!delimData) return nullptr;
  return std::make_shared<StreamReader>(Token{}, std::move(handle), std::move(*delimData), encoding, chunkSize);
}

StreamReader::StreamReader(Token, std::shared_ptr<Foundation::NSFileHandle> handle, Foundation::Data delimiter,
                           Foundation::NSStringEncoding encoding_, std::int64_t chunkSize_)
    : encoding(encoding_),
      chunkSize(chunkSize_),
      fileHandle_(std::move(handle)),
      delimData(std::move(delimiter)),
      asciiIsText_(encoding_ == Foundation::StringEncoding::utf8 || encoding_ == Foundation::StringEncoding::ascii) {}

StreamReader::~StreamReader() { close(); }

std::size_t StreamReader::chunkLength() const noexcept {
  return static_cast<std::size_t>(std::max<std::int64_t>(chunkSize, 1));
}

// Whether the buffer's bytes from `from` (a line's start, at or after `start_`) to `to` are known or found
// to be plain ASCII. The scan runs on to the end of what was read, or to the first other byte, so that
// the lines after this one are known too; once past such a byte it starts again at the next line.
[[gnu::always_inline]] inline bool StreamReader::isASCII(std::size_t from, std::size_t to) {
  if (!asciiIsText_) return false;
  if (to <= asciiTo_) [[likely]]
    return true;
  asciiTo_ = std::max(asciiTo_, from);
  asciiTo_ += asciiPrefix(buffer_.get() + asciiTo_, end_ - asciiTo_);
  return to <= asciiTo_;
}

// A line that did not spill is decoded where it lies in the buffer, and plain ASCII taken as it is; one
// that did is completed in the carry, which UTF-8 and ASCII text then takes over as it is.
[[gnu::always_inline]] inline std::optional<std::string> StreamReader::decode(std::size_t from, std::size_t length,
                                                                             bool ascii) {
  if (carry_.empty()) [[likely]] {
    const auto* bytes = buffer_.get() + from;
    if (ascii) [[likely]]
      return std::optional<std::string>(std::in_place, reinterpret_cast<const char*>(bytes), length);
    return Foundation::stringFromBytes({bytes, length}, encoding);
  }
  return decodeCarried(from, length);
}

std::optional<std::string> StreamReader::decodeCarried(std::size_t from, std::size_t length) {
  carry_.append(reinterpret_cast<const char*>(buffer_.get() + from), length);
  longLine_ = carry_.capacity();
  return Foundation::stringFromBytes(std::exchange(carry_, {}), encoding);
}

// Searches only what was not searched before: after a chunk arrives the search resumes where it
// stopped, less the delimiter's length so that a delimiter split between chunks is still found.
// An empty delimiter is never found. Inlined, as it runs once for every line.
[[gnu::always_inline]] inline const std::uint8_t* StreamReader::findDelimiter() {
  const std::uint8_t* found = nullptr;
  if (searched_ == end_) {
    // Nothing new to search, and perhaps no buffer yet.
  } else if (delimData.size() == 1) {
    found = static_cast<const std::uint8_t*>(std::memchr(buffer_.get() + searched_, delimData[0], end_ - searched_));
  } else if (!delimData.empty()) {
    found = static_cast<const std::uint8_t*>(
        ::memmem(buffer_.get() + searched_, end_ - searched_, delimData.data(), delimData.size()));
  }
  if (found == nullptr) {
    const std::size_t overlap = delimData.empty() ? 0 : delimData.size() - 1;
    searched_ = std::max(start_, end_ - std::min(end_, overlap));
  }
  return found;
}

// Room for `length` more bytes after `end_`. A searched head of the pending line that fills half the
// buffer spills into the carry, so that the buffer stays a few chunks long and in cache however long
// the lines. Then the pending bytes move to the front when they fill at most half the buffer, and the
// buffer doubles otherwise (only a chunk of many lines, not yet searched, makes it grow further).
void StreamReader::makeRoom(std::size_t length) {
  if (capacity_ - end_ >= length) return;
  const std::size_t head = searched_ - start_;
  if (head > 0 && 2 * head >= capacity_) {
    // Long lines tend to come alike: the carry starts with the room the last one took.
    if (carry_.empty()) carry_.reserve(std::max(longLine_, head));
    carry_.append(reinterpret_cast<const char*>(buffer_.get() + start_), head);
    start_ = searched_;
  }
  const std::size_t pending = end_ - start_;
  if (2 * pending <= capacity_ && capacity_ - pending >= length) {
    std::memmove(buffer_.get(), buffer_.get() + start_, pending);
  } else {
    const std::size_t capacity = std::max(2 * capacity_, pending + length);
    auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (pending > 0) std::memcpy(larger.get(), buffer_.get() + start_, pending);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  }
  searched_ -= start_;
  asciiTo_ = std::max(asciiTo_, start_) - start_;
  start_ = 0;
  end_ = pending;
}

// Appends up to one chunk from the file; false when the file delivered no bytes. The room grows
// with what the file delivers, so a huge chunk size over a small file costs no more than the file.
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
  return delivered > 0;
}

// The state moves on before the decoding, which reads bytes that stay where they are until the next
// read.
std::optional<std::string> StreamReader::nextLine() {
  if (atEof_ || !fileHandle_) return std::nullopt;
  const std::uint8_t* found = findDelimiter();
  while (found == nullptr) {
    if (!readChunk()) {
      atEof_ = true;
      if (start_ == end_ && carry_.empty()) return std::nullopt;
      const std::size_t from = start_, length = end_ - start_;
      const bool ascii = isASCII(from, end_);
      start_ = end_ = searched_ = asciiTo_ = 0;
      return decode(from, length, ascii);
    }
    found = findDelimiter();
  }
  const std::size_t from = start_, length = static_cast<std::size_t>(found - buffer_.get()) - start_;
  const bool ascii = isASCII(from, from + length);
  start_ = searched_ = from + length + delimData.size();
  if (start_ == end_) start_ = end_ = searched_ = asciiTo_ = 0;  // the next chunk goes to the front, unmoved
  return decode(from, length, ascii);
}

void StreamReader::rewind() {
  if (!fileHandle_) return;
  fileHandle_->seekToFileOffset(0);
  start_ = end_ = searched_ = asciiTo_ = 0;
  carry_.clear();
  atEof_ = false;
}

void StreamReader::close() {
  if (fileHandle_) fileHandle_->closeFile();
  fileHandle_.reset();
}

StreamReader::AnyIterator StreamReader::makeIterator() {
  return AnyIterator([self = shared_from_this()] { return self->nextLine(); });
}

}  // namespace Support
