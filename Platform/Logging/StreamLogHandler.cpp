/*
 * Formats each record as one line (a UTC timestamp to the second, level name, label, metadata
 * pairs, bracketed source and message) and writes it to standard error in a single call.
 */
#include "Platform/Logging/StreamLogHandler.hpp"

#include <chrono>
#include <cstdio>
#include <utility>

namespace Logging {

namespace {

std::string timestamp() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  // The time of day is the distance from midnight, so hours stay within 0 to 23.
  const std::chrono::hh_mm_ss time{now - day};
  // Room for every field at its widest, not only for real dates: GCC's -Os checks that nothing is cut.
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return text;
}

}  // namespace

StreamLogHandler::StreamLogHandler(std::string label, Logger::Level logLevel)
    : LogHandler(logLevel), label_(std::move(label)) {}

// File, function and line are accepted but never written.
void StreamLogHandler::log(Logger::Level level, const Logger::Message& message, const Logger::Metadata& metadata,
                           std::string_view source, std::string_view, std::string_view, std::uint64_t) {
  std::string line = timestamp() + ' ' + std::string(levelName(level)) + ' ' + label_ + " :";
  // Pairs come out sorted by key because Metadata is a std::map.
  for (const auto& [key, value] : metadata) line += ' ' + key + '=' + value;
  line += " [" + std::string(source) + "] " + message + '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace Logging
