#pragma once
// Logger: a cheap, copyable handle to a structured logging facade. A handle has a label and forwards
// each record at or above its handler's minimum level to that handler, together with the record's
// metadata, source, file, function and line.
//
//   Logging::Logger logger("tesk.import");                      // writes to standard error
//   logger.warning("stream ended early", {}, "Support", "Support/Reader", "read(uint8:)", 162);
//
// Handles share their handler: copies of a handle log to the same place.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Logging {

class LogHandler;

class Logger {
 public:
  // The severity of a record, from the most detailed to the most severe.
  enum class Level { trace, debug, info, notice, warning, error, critical };

  using Message = std::string;
  using Metadata = std::map<std::string, std::string>;

  // A handle labelled `label` that writes to standard error, at level info and above.
  explicit Logger(std::string label);
  // A handle labelled `label` that hands its records to `handler`.
  Logger(std::string label, std::shared_ptr<LogHandler> handler);

  [[nodiscard]] const std::string& label() const noexcept { return label_; }
  [[nodiscard]] Level logLevel() const noexcept;
  void setLogLevel(Level level);
  [[nodiscard]] const std::shared_ptr<LogHandler>& handler() const noexcept { return handler_; }

  // Hands the record to the handler unless `level` is below the handler's minimum level. The
  // readers log at two levels, which have shorthands below.
  void log(Level level, const Message& message, const Metadata& metadata, std::string_view source,
           std::string_view file, std::string_view function, std::uint64_t line) const;

  void warning(const Message& message, const Metadata& metadata, std::string_view source, std::string_view file,
               std::string_view function, std::uint64_t line) const {
    log(Level::warning, message, metadata, source, file, function, line);
  }
  void error(const Message& message, const Metadata& metadata, std::string_view source, std::string_view file,
             std::string_view function, std::uint64_t line) const {
    log(Level::error, message, metadata, source, file, function, line);
  }

 private:
  std::string label_;
  std::shared_ptr<LogHandler> handler_;
};

// The name of a level as handlers write it ("trace" ... "critical").
[[nodiscard]] std::string_view levelName(Logger::Level level) noexcept;

// LogHandler: where a handle's records go. A handler keeps its own minimum level; the handle asks it
// before building the call, so records below that level cost nothing.
class LogHandler {
 public:
  virtual ~LogHandler() = default;

  [[nodiscard]] Logger::Level logLevel() const noexcept { return logLevel_; }
  void setLogLevel(Logger::Level level) noexcept { logLevel_ = level; }

  virtual void log(Logger::Level level, const Logger::Message& message, const Logger::Metadata& metadata,
                   std::string_view source, std::string_view file, std::string_view function,
                   std::uint64_t line) = 0;

 protected:
  explicit LogHandler(Logger::Level logLevel) noexcept : logLevel_(logLevel) {}

 private:
  Logger::Level logLevel_;
};

}  // namespace Logging
