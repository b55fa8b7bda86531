#pragma once
// StreamLogHandler: the default handler. Writes one line per record to standard error:
//   2026-12-16T02:11:04Z warning tesk.import : [Support] read(uint8:):162 stream does not contain bytes to read
// with the metadata as key=value pairs before the source when there is any.

#include <string>

#include "Platform/Logging/Logger.hpp"

namespace Logging {

class StreamLogHandler final : public LogHandler {
 public:
  explicit StreamLogHandler(std::string label, Logger::Level logLevel = Logger::Level::info);

  void log(Logger::Level level, const Logger::Message& message, const Logger::Metadata& metadata,
           std::string_view source, std::string_view file, std::string_view function, std::uint64_t line) override;

 private:
  std::string label_;
};

}  // namespace Logging
