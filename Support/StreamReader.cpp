#include "Support/StreamReader.hpp"

#include <algorithm>
#include <utility>

namespace Support {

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
      buffer(chunkLength()),
      delimData(std::move(delimiter)) {}

StreamReader::~StreamReader() { close(); }

Foundation::NSUInteger StreamReader::chunkLength() const noexcept {
  return static_cast<Foundation::NSUInteger>(std::max<std::int64_t>(chunkSize, 1));
}

std::optional<std::string> StreamReader::decode(std::size_t from, std::size_t length) const {
  return Foundation::stringFromBytes(buffer.span().subspan(from, length), encoding);
}

// Searches only what was not searched before: after a chunk arrives the search resumes where it
// stopped, less the delimiter's length so that a delimiter split between chunks is still found.
std::optional<std::size_t> StreamReader::findDelimiter() {
  const std::size_t from = start_ + searched_;
  const auto found = buffer.rangeOfData(delimData, {}, {from, buffer.length() - from});
  if (found.location != static_cast<Foundation::NSUInteger>(Foundation::NSNotFound)) return found.location;
  const std::size_t pending = buffer.length() - start_;
  const std::size_t overlap = delimData.empty() ? 0 : delimData.size() - 1;
  searched_ = pending > overlap ? pending - overlap : 0;
  return std::nullopt;
}

void StreamReader::dropHandedOut() {
  buffer.replaceBytesInRange({0, start_}, nullptr, 0);
  start_ = 0;
}

std::optional<std::string> StreamReader::nextLine() {
  if (atEof_ || !fileHandle_) return std::nullopt;
  auto found = findDelimiter();
  while (!found) {
    const auto chunk = fileHandle_->readDataOfLength(chunkLength());
    if (chunk.empty()) {
      atEof_ = true;
      const std::size_t rest = buffer.length() - start_;
      if (rest == 0) return std::nullopt;
      auto line = decode(start_, rest);
      buffer.setLength(0);
      start_ = searched_ = 0;
      return line;
    }
    dropHandedOut();
    buffer.appendData(chunk);
    found = findDelimiter();
  }
  auto line = decode(start_, *found - start_);
  start_ = *found + delimData.size();
  searched_ = 0;
  return line;
}

void StreamReader::rewind() {
  if (!fileHandle_) return;
  fileHandle_->seekToFileOffset(0);
  buffer.setLength(0);
  start_ = searched_ = 0;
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
