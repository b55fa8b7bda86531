#include "Support/LeCroyImport.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "Foundation/TemporaryFile.hpp"
#include "Platform/Logging/CapturingLogHandler.hpp"
#include "Support/TraceFile.hpp"

namespace {

using Foundation::Data;
using Logging::CapturingLogHandler;
using Support::LecroyImport;
using LecroyError = Support::LecroyImport::LecroyError;
using VerticalCoupling = Support::LecroyImport::VerticalCoupling;
using TestSupport::floats;
using TestSupport::TemporaryFile;
using TestSupport::TraceFile;
using TestSupport::words;

struct Import {
  std::shared_ptr<CapturingLogHandler> capture = std::make_shared<CapturingLogHandler>();
  LecroyImport importer{Logging::Logger("test", capture)};

  [[nodiscard]] LecroyImport::Conversion convert(const Data& bytes, bool inverted = false) const {
    const TemporaryFile file(bytes);
    const auto result = importer.convert(file.url(), inverted);
    if (!result) throw std::logic_error("a conversion that returns has a result");
    return *result;
  }
  // The case of the LecroyError that converting `bytes` throws.
  [[nodiscard]] std::optional<LecroyError::Case> failure(const Data& bytes) const {
    try {
      (void)convert(bytes);
    } catch (const LecroyError& error) {
      return error.caseValue();
    }
    return std::nullopt;
  }
  [[nodiscard]] std::vector<std::string> messages() const {
    std::vector<std::string> found;
    for (const auto& record : capture->records()) found.push_back(record.message);
    return found;
  }
};

TEST(LeCroyImportTest, DescriptorFieldsAreReadFromTheirOffsetsLittleEndian) {
  TraceFile trace;  // COMM_ORDER 1 claims big-endian words; the fields are little-endian all the same
  trace.samples = words({1, 2});
  trace.userText = Data(5, 'u');
  const TemporaryFile file(trace.bytes());
  auto expected = trace.descriptor;
  expected.userText = 5;
  expected.waveArray1 = 4;
  EXPECT_EQ(LecroyImport::readDescriptor(file.url(), std::nullopt), expected);
  EXPECT_EQ(expected.instrumentNumber, 4294967295) << "FF FF FF FF";
  EXPECT_EQ(expected.traceLabel.size(), 16u) << "NUL padding is part of the text";
}

TEST(LeCroyImportTest, TruncatedDescriptorsFailWithHeaderError) {
  const Data full = TraceFile{}.bytes();
  ASSERT_EQ(full.size(), 357u);
  for (const std::size_t length : {0ul, 5ul, 11ul, 60ul, 200ul, 355ul}) {
    SCOPED_TRACE(length);
    const Import import;
    EXPECT_EQ(import.failure(Data(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length))),
              LecroyError::headerError);
    ASSERT_FALSE(import.capture->records().empty());
    EXPECT_EQ(import.capture->records().back().level, Logging::Logger::Level::warning);
  }
  EXPECT_NO_THROW((void)Import{}.convert(full));
  // One byte short, the last field is read short and passes; the file still ends before its samples.
  const Data cut(full.begin(), full.end() - 1);
  const TemporaryFile file(cut);
  EXPECT_NO_THROW((void)LecroyImport::readDescriptor(file.url(), std::nullopt));
  EXPECT_EQ(Import{}.failure(cut), LecroyError::incompleteFile);
}

TEST(LeCroyImportTest, SamplesAreScaledByGainAndOffset) {
  TraceFile trace;
  trace.descriptor.verticalGain = 0.5f;
  trace.descriptor.verticalOffset = 1.0f;
  trace.samples = words({4, -2});
  const Import import;
  const auto plain = import.convert(trace.bytes());
  EXPECT_EQ(plain.amplitudes, (std::vector<float>{1, -2}));
  EXPECT_EQ(plain.range, (std::vector<float>{-2.5f, 2.5f}));
  const auto inverted = import.convert(trace.bytes(), true);
  EXPECT_EQ(inverted.amplitudes, (std::vector<float>{-1, 2}));
  EXPECT_EQ(inverted.range, plain.range) << "the range is as stored";
  EXPECT_EQ(plain.startTime, -5e-7);
  EXPECT_EQ(plain.samplingTime, static_cast<double>(1e-9f));
  EXPECT_EQ(plain.probeAttenuation, 10.0);
  EXPECT_EQ(plain.verticalCoupling, VerticalCoupling::dc1MOhm);
}

// 4097 x (1 + 2^-12) lies halfway between two floats and rounds to 4098, which the offset cancels; a
// fused multiply-add would keep 2^-12. Amplitudes must not depend on the machine that imports them.
TEST(LeCroyImportTest, AmplitudesRoundTheProductBeforeTheOffset) {
  TraceFile trace;
  trace.descriptor.verticalGain = 1.0f + 0x1p-12f;
  trace.descriptor.verticalOffset = 4098.0f;
  trace.samples = words({4097, 4097, 4097, 4097, 4097, 4097, 4097, 4097, 4097});
  const Import import;
  EXPECT_EQ(import.convert(trace.bytes()).amplitudes, std::vector<float>(9, 0.0f));
  EXPECT_EQ(import.convert(trace.bytes(), true).amplitudes, std::vector<float>(9, 0.0f));
}

TEST(LeCroyImportTest, SampleEncodingFollowsCommType) {
  struct Case {
    const char* name;
    std::uint16_t commType;
    Data samples;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"signed bytes", 0, {0x80, 0x7F, 0x01, 0xFF}, {-128, 127, 1, -1}},
      {"words", 1, words({-32768, 32767, 3}), {-32768, 32767, 3}},
      {"words, odd last byte ignored", 1, {1, 0, 2, 0, 3, 0, 9}, {1, 2, 3}},
      {"floats", 2, floats({0.25f, -7.5f}), {0.25f, -7.5f}},
      {"floats, loose bytes ignored", 7, {0, 0, 0x80, 0x3F, 1, 2, 3}, {1.0f}},
      {"no samples", 1, {}, {}},
  };
  for (const auto& [name, commType, samples, expected] : cases) {
    SCOPED_TRACE(name);
    TraceFile trace;
    trace.descriptor.commType = commType;
    trace.samples = samples;
    EXPECT_EQ(Import{}.convert(trace.bytes()).amplitudes, expected);
  }
}

// The sample block sits after every block the descriptor lists, however long they are together; the
// reserved descriptor block RES_DESC1 is not one of them.
TEST(LeCroyImportTest, SamplesAreFoundAfterLongBlocks) {
  TraceFile trace;
  trace.descriptor.waveDescriptor = 400;
  trace.descriptor.resDesc1 = 5000;
  trace.userText = Data(300, 'u');
  trace.trigTimes = Data(16 * 100, 0x55);  // a sequence of 100 segments
  trace.risTimes = Data(3, 0x66);
  trace.resArray = Data(700, 0x77);
  trace.samples = words({11, -12, 13});
  EXPECT_EQ(Import{}.convert(trace.bytes()).amplitudes, (std::vector<float>{11, -12, 13}));
}

TEST(LeCroyImportTest, FilesShorterThanTheirBlocksAreIncomplete) {
  struct Case {
    const char* name;
    std::function<void(TraceFile&)> damage;
  };
  const Case cases[] = {
      {"one sample byte missing",
       [](TraceFile& t) {
         t.samples = words({1, 2, 3});
         t.descriptor.waveArray1 = 7;
       }},
      {"sample block far longer than the file", [](TraceFile& t) { t.descriptor.waveArray1 = 4294967295; }},
      {"blocks before the samples longer than the file",
       [](TraceFile& t) {
         t.descriptor.trigTimeArray = 2000;
         t.descriptor.waveArray1 = 2;
         t.samples = words({1});
       }},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    TraceFile trace;
    damage(trace);
    const Import import;
    const TemporaryFile file(trace.bytes(true));
    try {
      (void)import.importer.convert(file.url(), false);
      ADD_FAILURE() << "no error thrown";
    } catch (const LecroyError& error) {
      EXPECT_EQ(error, LecroyError(LecroyError::incompleteFile));
    }
    const CapturingLogHandler::Record expected{Logging::Logger::Level::error,
                                               "Incomplete wavesurfer file",
                                               {},
                                               "Support",
                                               "Support/LeCroyImport",
                                               "convert(waveSurferFile:inverted:)",
                                               45};
    ASSERT_FALSE(import.capture->records().empty());
    EXPECT_EQ(import.capture->records().back(), expected);
  }
}

TEST(LeCroyImportTest, TimeStampIsTheTriggerTimeInUTC) {
  struct Case {
    const char* name;
    Support::WaveDescriptor::TimeStamp time;
    std::optional<double> expectedSince1970;
  };
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"2021-05-03 14:30:12.25", {12.25, 30, 14, 3, 5, 2021}, 1620052212.25},
      {"leap day 2024-02-29 00:00:00", {0, 0, 0, 29, 2, 2024}, 1709164800.0},
      {"last second of 1999", {59.5, 59, 23, 31, 12, 1999}, 946684799.5},
      {"month 13 rolls over", {0, 0, 0, 1, 13, 2020}, 1609459200.0},
      {"day 0 is the last of the month before", {0, 0, 0, 0, 3, 2024}, 1709164800.0},
      // Before 1582-10-15 the calendar is Julian, as the platform's Gregorian calendar is.
      {"first Gregorian day 1582-10-15", {0, 0, 0, 15, 10, 1582}, -12219292800.0},
      {"last Julian day 1582-10-04", {0, 0, 0, 4, 10, 1582}, -12219379200.0},
      {"Julian 1500-03-01", {0, 0, 0, 1, 3, 1500}, -14825808000.0},
      {"Julian leap day 1500-02-29", {0, 0, 0, 29, 2, 1500}, -14825894400.0},
      {"NaN seconds", {nan, 0, 0, 1, 1, 2020}, std::nullopt},
      {"infinite seconds", {infinity, 0, 0, 1, 1, 2020}, std::nullopt},
      {"seconds beyond a 64-bit count", {1e300, 0, 0, 1, 1, 2020}, std::nullopt},
  };
  for (const auto& [name, time, expected] : cases) {
    SCOPED_TRACE(name);
    TraceFile trace;
    trace.descriptor.triggerTime = time;
    const auto stamp = Import{}.convert(trace.bytes()).timeStamp;
    ASSERT_EQ(stamp.has_value(), expected.has_value());
    if (expected) {
      EXPECT_DOUBLE_EQ(stamp->timeIntervalSince1970(), *expected);
    }
  }
}

TEST(LeCroyImportTest, CouplingsAreMappedAndUndefinedOnesRefused) {
  const std::pair<std::uint16_t, VerticalCoupling> couplings[] = {{0, VerticalCoupling::dc50Ohms},
                                                                  {1, VerticalCoupling::ground},
                                                                  {2, VerticalCoupling::dc1MOhm},
                                                                  {3, VerticalCoupling::ground},
                                                                  {4, VerticalCoupling::ac1MOhm}};
  for (const auto& [value, expected] : couplings) {
    SCOPED_TRACE(value);
    TraceFile trace;
    trace.descriptor.verticalCoupling = value;
    EXPECT_EQ(Import{}.convert(trace.bytes()).verticalCoupling, expected);
  }
  for (const std::uint16_t value : {5, 65535}) {
    SCOPED_TRACE(value);
    TraceFile trace;
    trace.descriptor.verticalCoupling = value;
    const Import import;
    EXPECT_EQ(import.failure(trace.bytes()), LecroyError::headerError);
    EXPECT_EQ(import.messages(), std::vector<std::string>{"Undefined VERTICAL_COUPLING " + std::to_string(value)});
  }
}

TEST(LeCroyImportTest, AFileThatCannotBeOpenedFailsWithThePlatformError) {
  const LecroyImport importer(std::nullopt);
  try {
    (void)importer.convert(TemporaryFile::missingURL(), false);
    FAIL() << "no error thrown";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
  }
}

TEST(LeCroyImportTest, ErrorsCompareByCase) {
  EXPECT_EQ(LecroyError(LecroyError::headerError), LecroyError(LecroyError::headerError));
  EXPECT_FALSE(LecroyError(LecroyError::headerError) == LecroyError(LecroyError::incompleteFile));
  EXPECT_STREQ(LecroyError(LecroyError::fileAccessFailed).what(), "fileAccessFailed");
  const std::hash<LecroyError> hash;
  EXPECT_EQ(hash(LecroyError(LecroyError::incompleteFile)), hash(LecroyError(LecroyError::incompleteFile)));
}

// The fuzzing seeds are traces written by an independent writer: each imports with the samples it holds.
TEST(LeCroyImportTest, SeedTracesImport) {
  struct Case {
    const char* file;
    std::vector<float> expected;
  };
  // gain 0.01, offset 0.5
  const auto scaled = [](std::initializer_list<float> raw) {
    std::vector<float> out;
    for (const float value : raw) out.push_back(value * 0.01f - 0.5f);
    return out;
  };
  const Case cases[] = {
      {"words.trc", scaled({0, 100, -100, 32767, -32768, 5, -5, 1})},
      {"bytes.trc", scaled({-128, 127, 1, -1, 0, 2})},
      {"sequence-floats.trc", scaled({0.25f, -7.5f, 1000})},
  };
  const LecroyImport importer(std::nullopt);
  for (const auto& [file, expected] : cases) {
    SCOPED_TRACE(file);
    const auto result = importer.convert(Foundation::URL::fileURL(std::string(TESK_TEST_DATA) + "/LecroyImport/" + file), false);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->amplitudes, expected);
    EXPECT_TRUE(result->timeStamp);
  }
}

}  // namespace
