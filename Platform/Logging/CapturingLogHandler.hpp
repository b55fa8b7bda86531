#pragma once
// CapturingLogHandler: keeps every record it is handed, for tests that check what was logged.
//
//   auto capture = std::make_shared<Logging::CapturingLogHandler>();
//   Logging::Logger logger("test", capture);
//   ...
//   EXPECT_EQ(capture->records().at(0).message, "read(uint8:):162 stream does not contain bytes to read");

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Logging/Logger.hpp"

namespace Logging {

class CapturingLogHandler final : public LogHandler {
 public:
  struct Record {
    Logger::Level level;
    Logger::Message message;
    Logger::Metadata metadata;
    std::string source;
    std::string file;
    std::string function;
    std::uint64_t line;
    friend bool operator==(const Record&, const Record&) = default;
  };

  explicit CapturingLogHandler(Logger::Level logLevel = Logger::Level::trace) : LogHandler(logLevel) {}

  void log(Logger::Level level, const Logger::Message& message, const Logger::Metadata& metadata,
           std::string_view source, std::string_view file, std::string_view function, std::uint64_t line) override {
    const std::lock_guard lock(mutex_);
    records_.push_back({level, message, metadata, std::string(source), std::string(file), std::string(function), line});
  }

  // A copy of the records kept so far, oldest first.
  [[nodiscard]] std::vector<Record> records() const {
    const std::lock_guard lock(mutex_);
    return records_;
  }
  void clear() {
    const std::lock_guard lock(mutex_);
    records_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Record> records_;
};

}  // namespace Logging
