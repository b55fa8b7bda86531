/*
 * Builds handles around a handler, passes level queries and changes straight to it, and drops
 * records below its level before forwarding them.
 */
#include "Platform/Logging/Logger.hpp"

#include <array>
#include <utility>

#include "Platform/Logging/StreamLogHandler.hpp"

namespace Logging {

// label_ is declared before handler_, so it is already set when passed to the default handler.
Logger::Logger(std::string label) : label_(std::move(label)), handler_(std::make_shared<StreamLogHandler>(label_)) {}

Logger::Logger(std::string label, std::shared_ptr<LogHandler> handler)
    : label_(std::move(label)), handler_(handler ? std::move(handler) : std::make_shared<StreamLogHandler>(label_)) {}

Logger::Level Logger::logLevel() const noexcept { return handler_->logLevel(); }

void Logger::setLogLevel(Level level) { handler_->setLogLevel(level); }

void Logger::log(Level level, const Message& message, const Metadata& metadata, std::string_view source,
                 std::string_view file, std::string_view function, std::uint64_t line) const {
  if (level < handler_->logLevel()) return;
  handler_->log(level, message, metadata, source, file, function, line);
}

std::string_view levelName(Logger::Level level) noexcept {
  static constexpr std::array<std::string_view, 7> names{"trace", "debug", "info", "notice",
                                                          "warning", "error", "critical"};
  // The order must match the enum's, since the level's underlying value is the index.
  return names.at(static_cast<std::size_t>(level));
}

}  // namespace Logging
