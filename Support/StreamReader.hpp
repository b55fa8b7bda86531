#pragma once
// StreamReader: reads a text file chunk by chunk and hands out, one call at a time, the text between
// successive occurrences of a delimiter, so that large files can be read line by line without being
// loaded whole. It can also be iterated.
//
//   using Foundation::StringEncoding;
//   auto reader = Support::StreamReader::fromPath("log.txt", "\n", StringEncoding::utf8, 4096);
//   while (auto line = reader->nextLine()) use(*line);
//   for (const std::string& line : *reader) use(line);     // stops at the end or at an undecodable line
//   for (const std::string& line : *Support::StreamReader::fromPath("log.txt", "\n", StringEncoding::utf8, 4096))
//     use(line);                                           // the loop holds the reader it made
//
// A line that does not decode in the encoding comes back as nullopt and is skipped: the next call
// returns the line after it. Readers are shared objects, and an iteration keeps its reader alive: the
// factories give a StreamReader::Shared, a shared pointer whose `*` is a range holding a share of the
// reader, so that the last loop above reads a reader that nothing else holds. (Through a plain
// std::shared_ptr, `*` is the reader itself, which lives only as long as that pointer.)

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/NSFileHandle.hpp"
#include "Platform/Foundation/Files/URL.hpp"
#include "Platform/Foundation/Text/StringEncoding.hpp"

namespace Support {

class StreamReader : public std::enable_shared_from_this<StreamReader> {
 public:
  class Shared;
  class Lines;

  // A type-erased iterator: each next() is the reader's next line.
  class AnyIterator {
   public:
    explicit AnyIterator(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}
    [[nodiscard]] std::optional<std::string> next() { return next_(); }

   private:
    std::function<std::optional<std::string>()> next_;
  };

  // An input iterator for range-for: it ends where nextLine() first yields nothing.
  class LineIterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    LineIterator() = default;
    explicit LineIterator(std::shared_ptr<StreamReader> reader) : reader_(std::move(reader)) { advance(); }
    reference operator*() const { return *line_; }
    pointer operator->() const { return &*line_; }
    LineIterator& operator++() {
      advance();
      return *this;
    }
    void operator++(int) { advance(); }
    friend bool operator==(const LineIterator& left, const LineIterator& right) noexcept {
      return left.line_.has_value() == right.line_.has_value() && (!left.line_ || left.reader_ == right.reader_);
    }

   private:
    // Each line is written over the last one, in its room, as a getline loop reuses its string.
    void advance() {
      if (reader_ && reader_->nextLineInto(line_)) return;
      line_.reset();
      reader_.reset();
    }
    std::shared_ptr<StreamReader> reader_;
    std::optional<std::string> line_;
  };

  // Opens the file at `url`; throws std::system_error when it cannot be opened. Null when the
  // delimiter has no form in the encoding.
  [[nodiscard]] static Shared fromURL(const Foundation::URL& url, const std::string& delimiter,
                                     Foundation::NSStringEncoding encoding, std::int64_t chunkSize);
  // Null when the file cannot be opened or the delimiter has no form in the encoding.
  [[nodiscard]] static Shared fromPath(const std::string& path, const std::string& delimiter,
                                      Foundation::NSStringEncoding encoding, std::int64_t chunkSize);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // The next line without its delimiter; nullopt at the end of the file, on a closed reader, and for a
  // line that does not decode.
  [[nodiscard]] std::optional<std::string> nextLine();
  // Starts again at the beginning of the file (nothing on a closed reader).
  void rewind();
  // Closes the file; may be called in any state and more than once.
  void close();

  [[nodiscard]] AnyIterator makeIterator();
  [[nodiscard]] LineIterator begin() { return LineIterator(shared_from_this()); }
  [[nodiscard]] static LineIterator end() { return {}; }

  // True once a file read delivered no bytes; nextLine() then reads no more until it is set false
  // again (by rewind(), or by the caller, say to read what was appended to the file since).
  [[nodiscard]] bool atEof() const noexcept { return atEof_; }
  void setAtEof(bool atEof) noexcept {
    atEof_ = atEof;
    forgetEnds();
  }
  // The file read from, null once the reader is closed. Another handle set here is read from where it
  // stands, after the bytes already read and not yet handed out.
  [[nodiscard]] const std::shared_ptr<Foundation::NSFileHandle>& fileHandle() const noexcept { return fileHandle_; }
  void setFileHandle(std::shared_ptr<Foundation::NSFileHandle> handle) noexcept {
    fileHandle_ = std::move(handle);
    forgetEnds();
  }

  const Foundation::NSStringEncoding encoding;
  // The bytes each file read asks for; a chunk size below 1 reads one byte at a time.
  const std::int64_t chunkSize;

 private:
  struct Token {};

 public:
  StreamReader(Token, std::shared_ptr<Foundation::NSFileHandle> handle, Foundation::Data delimiter,
               Foundation::NSStringEncoding encoding, std::int64_t chunkSize);

 private:
  static Shared make(std::shared_ptr<Foundation::NSFileHandle> handle, const std::string& delimiter,
                     Foundation::NSStringEncoding encoding, std::int64_t chunkSize);
  // nextLine() into `line`, in the room it has; false where nextLine() gives nullopt.
  [[nodiscard]] bool nextLineInto(std::optional<std::string>& line);
  [[nodiscard]] const char* quickLine(std::size_t& length);
  [[nodiscard]] std::optional<std::string> readLine();
  [[nodiscard]] bool noteEnds();
  [[nodiscard]] bool findDelimiter(std::size_t& at);
  [[nodiscard]] std::optional<std::string> decode(std::size_t from, std::size_t length);
  [[nodiscard]] std::optional<std::string> lastLine();
  [[nodiscard]] bool readChunk();
  void makeRoom(std::size_t length);
  void restart() noexcept;
  // Ends are kept only while lines may be handed out: nextLine() takes a noted line without asking
  // whether the reader is open or at the end. The pending bytes are looked at again when it may read on.
  void forgetEnds() noexcept {
    nextEnd_ = endCount_ = 0;
    scanned_ = start_;
    decodeLine_ = true;
  }
  [[nodiscard]] std::size_t chunkLength() const noexcept;

  std::shared_ptr<Foundation::NSFileHandle> fileHandle_;
  // The file is read straight into this buffer and lines are decoded from it where they lie. Bytes
  // read and not yet handed out are those of the carry, then those from `start_` to `end_`; the bytes
  // before `start_` are given up when room is needed for the next chunk. The allocation runs a block
  // past `capacity_`, so that a block can always be loaded whole.
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  // The bytes are looked at once, a block at a time, up to `scanned_`, and where the delimiter may end
  // (where its last byte lies) is noted in `ends_`, from `nextEnd_` to `endCount_` the ends not yet
  // reached. An end with `decodeFlag` set ends a line that is not known to be plain ASCII, which is
  // its own text in UTF-8 and ASCII: the others need no validation. `decodeLine_` is that flag for
  // the line not yet ended: it holds bytes other than ASCII, bytes passed over, or a head in the carry.
  static constexpr std::size_t decodeFlag = std::size_t{1} << 63;
  std::array<std::size_t, 256> ends_;
  std::size_t nextEnd_ = 0;
  std::size_t endCount_ = 0;
  std::size_t scanned_ = 0;
  bool decodeLine_ = false;
  // The head of a line too long for the buffer, scanned and free of the delimiter; the line goes on
  // at `start_`. The carry becomes the line's text. `longLine_` is the room the last such line took.
  std::string carry_;
  std::size_t longLine_ = 0;
  const Foundation::Data delimData;
  // A one-byte delimiter in UTF-8 or ASCII: the case that nextLine() serves inline.
  const bool quick_;
  bool atEof_ = false;
};

// The lines of a reader, for a range-for: `*` on a StreamReader::Shared. The range holds a share of
// the reader, and each iterator another, so the reader lives as long as the loop that reads it.
class StreamReader::Lines {
 public:
  explicit Lines(std::shared_ptr<StreamReader> reader) noexcept : reader_(std::move(reader)) {}
  [[nodiscard]] LineIterator begin() const { return LineIterator(reader_); }
  [[nodiscard]] static LineIterator end() { return {}; }
  // The reader itself, so that `*reader` still passes where a StreamReader& is taken.
  operator StreamReader&() const noexcept { return *reader_; }

 private:
  std::shared_ptr<StreamReader> reader_;
};

// The shared pointer the factories give: a std::shared_ptr<StreamReader> in every way but `*`, which
// gives the reader's Lines, a range that keeps the reader, where a reference would not outlive the
// pointer in `for (... : *StreamReader::fromPath(...))`. Call members through `->`.
class StreamReader::Shared : public std::shared_ptr<StreamReader> {
 public:
  Shared() noexcept = default;
  explicit Shared(std::shared_ptr<StreamReader> reader) noexcept : std::shared_ptr<StreamReader>(std::move(reader)) {}
  [[nodiscard]] Lines operator*() const noexcept { return Lines(*this); }
};

// The usual line, plain ASCII up to a one-byte delimiter already noted, is taken here, inline in the
// caller's loop, where it lies: its first byte, or null for every other line, which goes the general way.
[[gnu::always_inline]] inline const char* StreamReader::quickLine(std::size_t& length) {
  if (quick_ && (nextEnd_ != endCount_ || noteEnds())) [[likely]] {
    if (const std::size_t at = ends_[nextEnd_]; at < decodeFlag) [[likely]] {
      ++nextEnd_;
      const std::size_t from = std::exchange(start_, at + 1);
      length = at - from;
      return reinterpret_cast<const char*>(buffer_.get() + from);
    }
  }
  return nullptr;
}

// The usual line is made straight into the result.
inline std::optional<std::string> StreamReader::nextLine() {
  std::size_t length = 0;
  if (const char* line = quickLine(length)) [[likely]] return std::optional<std::string>(std::in_place, line, length);
  return readLine();
}

inline bool StreamReader::nextLineInto(std::optional<std::string>& line) {
  std::size_t length = 0;
  if (const char* quick = quickLine(length)) [[likely]] {
    if (line) {
      line->assign(quick, length);
    } else {
      line.emplace(quick, length);
    }
    return true;
  }
  auto next = readLine();
  if (!next) return false;
  line = std::move(next);
  return true;
}

}  // namespace Support
