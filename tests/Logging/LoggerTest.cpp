/*
 * Tests the logger handle against a capturing handler and against the default handler that writes
 * to standard error. The tests check that a record reaches the handler whole and that records
 * below the handler's minimum level are dropped. They also check that the levels run in order from
 * trace to critical under their names, and that the default handler writes one formatted line per
 * kept record.
 */
#include "Platform/Logging/Logger.hpp"

#include <gtest/gtest.h>

#include "Platform/Logging/CapturingLogHandler.hpp"

namespace {

using Logging::CapturingLogHandler;
using Logging::Logger;

TEST(LoggerTest, HandlerReceivesEveryPartOfTheRecord) {
  auto capture = std::make_shared<CapturingLogHandler>();
  const Logger logger("test", capture);
  // Every argument, down to the trailing number, must arrive in the record unchanged, so the
  // record is compared whole with the one built below.
  logger.warning("message", {{"key", "value"}}, "Support", "Support/Reader", "read(uint8:)", 162);
  const CapturingLogHandler::Record expected{
      Logger::Level::warning, "message", {{"key", "value"}}, "Support", "Support/Reader", "read(uint8:)", 162};
  ASSERT_EQ(capture->records().size(), 1u);
  EXPECT_EQ(capture->records()[0], expected);
}

TEST(LoggerTest, RecordsBelowTheHandlersMinimumLevelAreDropped) {
  // The handler's minimum is error, so the warning below is dropped while error and critical pass.
  auto capture = std::make_shared<CapturingLogHandler>(Logger::Level::error);
  const Logger logger("test", capture);
  logger.warning("dropped", {}, "s", "f", "fn", 1);
  logger.error("kept", {}, "s", "f", "fn", 2);
  logger.log(Logger::Level::critical, "kept too", {}, "s", "f", "fn", 3);
  const auto records = capture->records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].message, "kept");
  EXPECT_EQ(records[1].level, Logger::Level::critical);

  // The level belongs to the shared handler, so a copy of the handle sees a change made through another.
  Logger copy = logger;
  copy.setLogLevel(Logger::Level::trace);
  // Trace is the lowest level, so this record passes only because the shared handler's minimum was
  // lowered through the copy.
  logger.log(Logger::Level::trace, "now kept", {}, "s", "f", "fn", 4);
  EXPECT_EQ(capture->records().size(), 3u);
  EXPECT_EQ(logger.logLevel(), Logger::Level::trace);
}

TEST(LoggerTest, LevelsAreOrderedAndNamed) {
  const std::pair<Logger::Level, std::string_view> levels[] = {
      {Logger::Level::trace, "trace"},     {Logger::Level::debug, "debug"}, {Logger::Level::info, "info"},
      {Logger::Level::notice, "notice"},   {Logger::Level::warning, "warning"},
      {Logger::Level::error, "error"},     {Logger::Level::critical, "critical"}};
  for (std::size_t index = 0; index < std::size(levels); ++index) {
    // Each level must print its own name and compare below the one after it, so the table's order
    // is the order the levels must keep.
    SCOPED_TRACE(levels[index].second);
    EXPECT_EQ(Logging::levelName(levels[index].first), levels[index].second);
    if (index > 0) {
      EXPECT_LT(levels[index - 1].first, levels[index].first);
    }
  }
}

TEST(LoggerTest, DefaultHandlerWritesOneLineToStandardError) {
  const Logger logger("tesk.label");
  testing::internal::CaptureStderr();
  logger.warning("something happened", {{"file", "a.trc"}}, "Support", "Support/Reader", "fn", 7);
  // Debug must be dropped, so the default minimum lies above debug and at or below warning.
  logger.log(Logger::Level::debug, "below the default level", {}, "Support", "Support/Reader", "fn", 8);
  const std::string written = testing::internal::GetCapturedStderr();
  // The expected tail is level, label, the metadata as key=value, the bracketed argument, then the
  // message; the text before the leading blank is not checked.
  EXPECT_NE(written.find(" warning tesk.label : file=a.trc [Support] something happened\n"), std::string::npos)
      << written;
  EXPECT_EQ(written.find("below the default level"), std::string::npos);
  // A single newline shows that the warning took exactly one line and the dropped debug record
  // wrote nothing.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
}

}  // namespace
