#include "Platform/Foundation/Files/NSInputStream.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace Foundation {

namespace {

// The bookkeeping both sources share: status, the error and the rules on which calls may read.
class StreamBase : public NSInputStream {
 public:
  Status streamStatus() const override { return status_; }
  std::optional<std::system_error> streamError() const override { return error_; }

 protected:
  [[nodiscard]] bool isOpen() const noexcept { return status_ == Status::open; }
  void fail(int code, const char* what) {
    status_ = Status::error;
    error_ = std::system_error(code, std::generic_category(), what);
  }
  // The count a read returns before looking at the source: 0 at the end, -1 in any other state.
  [[nodiscard]] NSInteger refusedCount() const noexcept { return status_ == Status::atEnd ? 0 : -1; }

  Status status_ = Status::notOpen;
  std::optional<std::system_error> error_;
};

// The largest piece handed to one read(2).
constexpr NSUInteger maxSystemRead = 1 << 30;

// A file read through a small read-ahead buffer: the buffer lets the stream tell, before a read,
// whether any byte is left, and keeps the many small reads of a header off the system.
class FileInputStream final : public StreamBase {
 public:
  explicit FileInputStream(std::filesystem::path path) : path_(std::move(path)) {}
  ~FileInputStream() override { closeDescriptor(); }

  void open() override {
    if (status_ != Status::notOpen) return;
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) return fail(errno, "The file could not be opened");
    status_ = Status::open;
  }

  void close() override {
    closeDescriptor();
    if (status_ != Status::error) status_ = Status::closed;
  }

  bool hasBytesAvailable() override {
    if (!isOpen()) return false;
    if (begin_ < end_) return true;
    refill();
    return begin_ < end_;
  }

  NSInteger read(std::uint8_t* buffer, NSUInteger maxLength) override {
    if (!isOpen()) return refusedCount();
    maxLength = std::min<NSUInteger>(maxLength, std::numeric_limits<NSInteger>::max());
    NSUInteger delivered = takeBuffered(buffer, maxLength);
    while (delivered < maxLength) {
      const NSUInteger wanted = maxLength - delivered;
      if (wanted < readAheadLength) {
        if (!refill()) break;
        delivered += takeBuffered(buffer + delivered, wanted);
        continue;
      }
      const auto count = systemRead(buffer + delivered, std::min(wanted, maxSystemRead));
      if (count <= 0) break;
      delivered += static_cast<NSUInteger>(count);
    }
    if (status_ == Status::error) return -1;
    if (delivered == 0 && status_ == Status::atEnd) return 0;
    return static_cast<NSInteger>(delivered);
  }

 private:
  NSUInteger takeBuffered(std::uint8_t* buffer, NSUInteger maxLength) {
    const auto count = std::min<NSUInteger>(maxLength, end_ - begin_);
    if (count > 0) std::memcpy(buffer, readAhead_.get() + begin_, count);
    begin_ += count;
    return count;
  }

  // Fills the empty read-ahead buffer; false at the end of the file or on an error.
  bool refill() {
    begin_ = end_ = 0;
    const auto count = systemRead(readAhead_.get(), readAheadLength);
    if (count <= 0) return false;
    end_ = static_cast<std::size_t>(count);
    return true;
  }

  // One read(2), retried when interrupted; marks the end of the file or the error in the status.
  NSInteger systemRead(std::uint8_t* buffer, NSUInteger length) {
    for (;;) {
      const auto count = ::read(descriptor_, buffer, length);
      if (count > 0) return count;
      if (count == 0) {
        status_ = Status::atEnd;
        return 0;
      }
      if (errno == EINTR) continue;
      fail(errno, "The file could not be read");
      return -1;
    }
  }

  void closeDescriptor() noexcept {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

  std::filesystem::path path_;
  int descriptor_ = -1;
  static constexpr std::size_t readAheadLength = 64 * 1024;
  std::unique_ptr<std::uint8_t[]> readAhead_ = std::make_unique_for_overwrite<std::uint8_t[]>(readAheadLength);
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

class DataInputStream final : public StreamBase {
 public:
  explicit DataInputStream(Data data) : data_(std::move(data)) {}

  void open() override {
    if (status_ == Status::notOpen) status_ = Status::open;
  }
  void close() override {
    if (status_ != Status::error) status_ = Status::closed;
  }
  bool hasBytesAvailable() override { return isOpen() && position_ < data_.size(); }

  NSInteger read(std::uint8_t* buffer, NSUInteger maxLength) override {
    if (!isOpen()) return refusedCount();
    if (position_ == data_.size()) {
      status_ = Status::atEnd;
      return 0;
    }
    const auto count = std::min<NSUInteger>({maxLength, data_.size() - position_,
                                             static_cast<NSUInteger>(std::numeric_limits<NSInteger>::max())});
    std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    return static_cast<NSInteger>(count);
  }

 private:
  Data data_;
  std::size_t position_ = 0;
};

}  // namespace

std::shared_ptr<NSInputStream> NSInputStream::withFileAtPath(std::filesystem::path path) {
  return std::make_shared<FileInputStream>(std::move(path));
}

std::shared_ptr<NSInputStream> NSInputStream::withData(Data data) {
  return std::make_shared<DataInputStream>(std::move(data));
}

}  // namespace Foundation
