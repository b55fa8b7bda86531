#pragma once
// NSInputStream: a source of bytes read in pieces, over a file or over data in memory.
//
//   auto stream = Foundation::NSInputStream::withFileAtPath("trace.trc");
//   stream->open();
//   if (auto error = stream->streamError()) throw *error;
//   std::uint8_t bytes[4];
//   const auto count = stream->read(bytes, sizeof bytes);  // 4, fewer at the end, 0 after it, -1 on error
//
// A stream reports bytes available while it is open and holds bytes it has not yet delivered: once
// every byte has been delivered (or a read failed) it reports none. Streams are shared objects
// (std::shared_ptr); the class may be subclassed for other sources.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/NSRange.hpp"
#include "Platform/Foundation/Files/URL.hpp"

namespace Foundation {

class NSInputStream {
 public:
  enum class Status { notOpen, opening, open, reading, writing, atEnd, closed, error };

  // A stream over the file at `path`. It is always made; a file that cannot be opened shows as the
  // error left by open().
  [[nodiscard]] static std::shared_ptr<NSInputStream> withFileAtPath(std::filesystem::path path);
  // A stream over the file the URL names.
  [[nodiscard]] static std::shared_ptr<NSInputStream> withURL(const URL& url) { return withFileAtPath(url.path()); }
  // A stream over a copy of `data`.
  [[nodiscard]] static std::shared_ptr<NSInputStream> withData(Data data);

  virtual ~NSInputStream() = default;
  NSInputStream(const NSInputStream&) = delete;
  NSInputStream& operator=(const NSInputStream&) = delete;

  // Opens the stream; a failure leaves the status `error` and the cause in streamError().
  virtual void open() = 0;
  virtual void close() = 0;
  [[nodiscard]] virtual Status streamStatus() const = 0;
  [[nodiscard]] virtual std::optional<std::system_error> streamError() const = 0;
  // True while the stream is open and holds bytes not yet delivered.
  [[nodiscard]] virtual bool hasBytesAvailable() = 0;
  // Copies up to `maxLength` bytes into `buffer`: returns the count delivered, 0 at the end of the
  // data, -1 on an error (or when the stream is not open).
  [[nodiscard]] virtual NSInteger read(std::uint8_t* buffer, NSUInteger maxLength) = 0;

 protected:
  NSInputStream() = default;
};

}  // namespace Foundation
