/*
 * Tests the trace importer against files built by TraceFile, a descriptor written out byte by
 * byte, and seed files on disk. Import wraps one importer with a capturing log handler: it writes
 * bytes to a temporary file, converts it, and exposes the thrown error case and the logged
 * messages. The tests cover where each descriptor field is read from, how samples are decoded by
 * COMM_TYPE and scaled by gain and offset, how files too short for their blocks or holding
 * undefined values fail and what they log, and how the trigger time becomes a UTC date.
 */
#include "Support/LeCroyImport.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "Foundation/Files/TemporaryFile.hpp"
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

// Each Import has its own capture, so tests make a fresh one per case and read only that case's
// records.
struct Import {
  std::shared_ptr<CapturingLogHandler> capture = std::make_shared<CapturingLogHandler>();
  // The logger writes into capture, which the test keeps to inspect after converting.
  LecroyImport importer{Logging::Logger("test", capture)};

  // Errors thrown by the importer propagate; an empty result without a throw becomes
  // std::logic_error, so callers never dereference an empty result.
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
  // Only the message texts, in the order they were logged.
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
  // bytes() fills the block lengths from the blocks written, here 5 text bytes and two 2-byte
  // words, so the expectation sets userText 5 and waveArray1 4.
  auto expected = trace.descriptor;
  expected.userText = 5;
  expected.waveArray1 = 4;
  EXPECT_EQ(LecroyImport::readDescriptor(file.url(), std::nullopt), expected);
  EXPECT_EQ(expected.instrumentNumber, 4294967295) << "FF FF FF FF";
  EXPECT_EQ(expected.traceLabel.size(), 16u) << "NUL padding is part of the text";
}

// 357 bytes is the default TraceFile: the 11-byte prefix and the 346-byte descriptor, with no
// samples.
TEST(LeCroyImportTest, TruncatedDescriptorsFailWithHeaderError) {
  const Data full = TraceFile{}.bytes();
  ASSERT_EQ(full.size(), 357u);
  // Cuts land inside the prefix and at points along the descriptor; each must fail with
  // headerError and log a warning last.
  for (const std::size_t length : {0ul, 5ul, 11ul, 60ul, 200ul, 355ul}) {
    SCOPED_TRACE(length);
    // A fresh Import per length, so records().back() belongs to this cut.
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

// The amplitude is raw × gain − offset: with gain 0.5 and offset 1, raw 4 gives 4 × 0.5 − 1 = 1
// and raw −2 gives −1 − 1 = −2; inverting negates the result.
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
  // Start time, sampling interval, probe attenuation and coupling come from the TraceFile
  // defaults; the interval is stored as a float, so it is compared with 1e-9f widened to double.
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
  // Nine equal samples, each expected to come out as exactly zero.
  trace.samples = words({4097, 4097, 4097, 4097, 4097, 4097, 4097, 4097, 4097});
  const Import import;
  EXPECT_EQ(import.convert(trace.bytes()).amplitudes, std::vector<float>(9, 0.0f));
  // Inverting the exact zero gives negative zero, which compares equal to 0.0f.
  EXPECT_EQ(import.convert(trace.bytes(), true).amplitudes, std::vector<float>(9, 0.0f));
}

// COMM_TYPE 0 reads signed bytes, 1 reads little-endian 16-bit words, and 2 as well as 7 read
// 32-bit floats; trailing bytes too few for a whole sample are dropped.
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
  // Past the descriptor's start the importer must skip 400 + 300 + 1600 + 3 + 700 = 3003 bytes to
  // reach the samples, leaving resDesc1's 5000 out.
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

// Each case sets lengths the blocks written do not satisfy; all must throw incompleteFile and log
// the same error record.
TEST(LeCroyImportTest, FilesShorterThanTheirBlocksAreIncomplete) {
  struct Case {
    const char* name;
    std::function<void(TraceFile&)> damage;
  };
  const Case cases[] = {
      {"one sample byte missing",
       [](TraceFile& t) {
         t.samples = words({1, 2, 3});
         // Three words are 6 bytes, but the descriptor claims 7.
         t.descriptor.waveArray1 = 7;
       }},
      {"sample block far longer than the file", [](TraceFile& t) { t.descriptor.waveArray1 = 4294967295; }},
      {"blocks before the samples longer than the file",
       [](TraceFile& t) {
         // 2000 trigger-time bytes are claimed but none written, so the samples would start past
         // the end of the file.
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
    // Written with bytes(true), on which these cases rely to keep the damaged lengths in the file.
    const TemporaryFile file(trace.bytes(true));
    try {
      (void)import.importer.convert(file.url(), false);
      ADD_FAILURE() << "no error thrown";
    } catch (const LecroyError& error) {
      EXPECT_EQ(error, LecroyError(LecroyError::incompleteFile));
    }
    // Every field of the record is compared, the source file, function and line included, so
    // moving the log call in the importer changes this expectation.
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

// Trigger time fields are seconds, minutes, hours, day, month and year; out-of-range month and day
// roll over, so month 13 of 2020 is 2021-01-01 and day 0 of March 2024 equals 2024-02-29, while
// NaN, infinite or huge seconds give no time stamp.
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
    // Presence is asserted first, so the stamp is dereferenced only when one exists.
    ASSERT_EQ(stamp.has_value(), expected.has_value());
    if (expected) {
      // Compared within four ulps, as EXPECT_DOUBLE_EQ allows, rather than exactly.
      EXPECT_DOUBLE_EQ(stamp->timeIntervalSince1970(), *expected);
    }
  }
}

// Codes 0 to 4 map to couplings, with 1 and 3 both ground; any other value fails with headerError
// and logs exactly one message naming the value.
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

// An open failure surfaces as std::system_error carrying the errno value, not as LecroyError; the
// importer here is built from std::nullopt.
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
  // what() gives the case's name.
  EXPECT_STREQ(LecroyError(LecroyError::fileAccessFailed).what(), "fileAccessFailed");
  // The case type also holds 3, which names no case: what() still returns, being noexcept.
  EXPECT_STREQ(LecroyError(static_cast<LecroyError::Case>(3)).what(), "unknown LecroyError");
  // Equal errors must hash equally.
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

// A descriptor written byte by byte from the wave descriptor template, independently of TraceFile: an
// offset slip shared by the reader and the test writer would pass the tests above, not this one. Each
// field holds a value that no neighbouring offset gives.
namespace {

// Adjacent literals join into one string of hex byte pairs, one line per field with its offset
// from the descriptor's start; the EE bytes fill reserved places no checked field is read from,
// and the 11-byte prefix plus 346 descriptor bytes make 357.
constexpr std::string_view handWrittenTrace =
    "23 39 30 30 30 30 30 30 33 34 36"                        // prefix "#9000000346"
    "57 41 56 45 44 45 53 43 00 00 00 00 00 00 00 00"         //   0 DESCRIPTOR_NAME "WAVEDESC"
    "4C 45 43 52 4F 59 5F 32 5F 33 00 00 00 00 00 00"         //  16 TEMPLATE_NAME "LECROY_2_3"
    "00 00"                                                   //  32 COMM_TYPE 0
    "01 00"                                                   //  34 COMM_ORDER 1
    "5A 01 00 00"                                             //  36 WAVE_DESCRIPTOR 346
    "01 02 03 04"                                             //  40 USER_TEXT
    "11 12 13 14"                                             //  44 RES_DESC1
    "21 22 23 24"                                             //  48 TRIGTIME_ARRAY
    "31 32 33 34"                                             //  52 RIS_TIME_ARRAY
    "41 42 43 44"                                             //  56 RES_ARRAY1
    "51 52 53 54"                                             //  60 WAVE_ARRAY_1
    "61 62 63 64"                                             //  64 WAVE_ARRAY_2
    "EE EE EE EE EE EE EE EE"                                 //  68 two reserved block lengths
    "57 61 76 65 53 75 72 66 65 72 00 00 00 00 00 00"         //  76 INSTRUMENT_NAME "WaveSurfer"
    "FF FF FF FF"                                             //  92 INSTRUMENT_NUMBER
    "43 31 00 00 00 00 00 00 00 00 00 00 00 00 00 00"         //  96 TRACE_LABEL "C1"
    "EE EE EE EE"                                             // 112 two reserved words
    "71 72 73 74"                                             // 116 WAVE_ARRAY_COUNT
    "81 82 83 84"                                             // 120 PNTS_PER_SCREEN
    "91 92 93 94"                                             // 124 FIRST_VALID_PNT
    "A1 A2 A3 A4"                                             // 128 LAST_VALID_PNT
    "B1 B2 B3 B4"                                             // 132 FIRST_POINT
    "C1 C2 C3 C4"                                             // 136 SPARSING_FACTOR
    "D1 D2 D3 D4"                                             // 140 SEGMENT_INDEX
    "E1 E2 E3 E4"                                             // 144 SUBARRAY_COUNT
    "F1 F2 F3 F4"                                             // 148 SWEEPS_PER_ACQ
    "15 16"                                                   // 152 POINTS_PER_PAIR
    "25 26"                                                   // 154 PAIR_OFFSET
    "00 00 00 3F"                                             // 156 VERTICAL_GAIN 0.5
    "00 00 80 BE"                                             // 160 VERTICAL_OFFSET -0.25
    "00 00 20 40"                                             // 164 MAX_VALUE 2.5
    "00 00 20 C0"                                             // 168 MIN_VALUE -2.5
    "08 00"                                                   // 172 NOMINAL_BITS 8
    "35 36"                                                   // 174 NOM_SUBARRAY_COUNT
    "00 00 00 3E"                                             // 176 HORIZ_INTERVAL 0.125
    "00 00 00 00 00 00 F8 BF"                                 // 180 HORIZ_OFFSET -1.5
    "00 00 00 00 00 00 D0 3F"                                 // 188 PIXEL_OFFSET 0.25
    "56 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"         // 196 VERTUNIT "V"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "53 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"         // 244 HORUNIT "S"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "00 00 40 40"                                             // 292 HORIZ_UNCERTAINTY 3
    "00 00 00 00 00 80 28 40"                                 // 296 TRIGGER_TIME seconds 12.25
    "1E 0E 03 05"                                             // 304 minutes 30, hours 14, day 3, month 5
    "E5 07"                                                   // 308 year 2021
    "EE EE"                                                   // 310 last word of the time stamp
    "00 00 40 3F"                                             // 312 ACQ_DURATION 0.75
    "45 46"                                                   // 316 RECORD_TYPE
    "55 56"                                                   // 318 PROCESSING_DONE
    "EE EE"                                                   // 320 reserved word
    "65 66"                                                   // 322 RIS_SWEEPS
    "75 76"                                                   // 324 TIMEBASE
    "02 00"                                                   // 326 VERT_COUPLING 2
    "00 00 20 41"                                             // 328 PROBE_ATT 10
    "85 86"                                                   // 332 FIXED_VERT_GAIN
    "95 96"                                                   // 334 BANDWIDTH_LIMIT
    "00 00 A0 3F"                                             // 336 VERTICAL_VERNIER 1.25
    "00 00 C0 40"                                             // 340 ACQ_VERT_OFFSET 6
    "A5 A6";                                                  // 344 WAVE_SOURCE

// Reads two hex digits per byte and then skips the second; spaces are skipped one by one, so pairs
// need no separator, which matters where joined literals leave none. A lone trailing digit is
// ignored by the at + 1 bound, and std::stoi throws on a pair that is not hex.
Data fromHex(std::string_view hex) {
  Data bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); ++at) {
    if (hex[at] == ' ') continue;
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    ++at;
  }
  return bytes;
}

// Every field holds bytes unlike its neighbours', so a field read one offset off would show
// foreign bytes and fail.
TEST(LeCroyImportTest, AHandWrittenDescriptorReadsEveryFieldFromItsOffset) {
  const Data bytes = fromHex(handWrittenTrace);
  ASSERT_EQ(bytes.size(), 357u);
  const TemporaryFile file(bytes);
  const auto d = LecroyImport::readDescriptor(file.url(), std::nullopt);
  // Text fields keep their NUL padding, so the expectations spell out all 16 bytes.
  EXPECT_EQ(d.descriptorName, std::string("WAVEDESC\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(d.templateName, std::string("LECROY_2_3\0\0\0\0\0\0", 16));
  EXPECT_EQ(d.commType, 0);
  EXPECT_EQ(d.commOrder, 1);
  EXPECT_EQ(d.waveDescriptor, 346);
  // Little-endian: bytes 01 02 03 04 read as 0x04030201.
  EXPECT_EQ(d.userText, 0x04030201);
  EXPECT_EQ(d.resDesc1, 0x14131211);
  EXPECT_EQ(d.trigTimeArray, 0x24232221);
  EXPECT_EQ(d.risTimeArray, 0x34333231);
  EXPECT_EQ(d.resArray1, 0x44434241);
  EXPECT_EQ(d.waveArray1, 0x54535251);
  EXPECT_EQ(d.waveArray2, 0x64636261);
  EXPECT_EQ(d.instrumentName, std::string("WaveSurfer\0\0\0\0\0\0", 16));
  EXPECT_EQ(d.instrumentNumber, 0xFFFFFFFF);
  EXPECT_EQ(d.traceLabel, std::string("C1\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(d.waveArrayCount, 0x74737271);
  EXPECT_EQ(d.pointsPerScreen, 0x84838281);
  EXPECT_EQ(d.firstValidPoint, 0x94939291);
  EXPECT_EQ(d.lastValidPoint, 0xA4A3A2A1);
  EXPECT_EQ(d.firstPoint, 0xB4B3B2B1);
  EXPECT_EQ(d.sparsingFactor, 0xC4C3C2C1);
  EXPECT_EQ(d.segmentIndex, 0xD4D3D2D1);
  EXPECT_EQ(d.subarrayCount, 0xE4E3E2E1);
  EXPECT_EQ(d.sweepsPerAcquisition, 0xF4F3F2F1);
  EXPECT_EQ(d.pointsPerPair, 0x1615);
  EXPECT_EQ(d.pairOffset, 0x2625);
  EXPECT_EQ(d.verticalGain, 0.5f);
  EXPECT_EQ(d.verticalOffset, -0.25f);
  EXPECT_EQ(d.maxValue, 2.5f);
  EXPECT_EQ(d.minValue, -2.5f);
  EXPECT_EQ(d.nominalBits, 8);
  EXPECT_EQ(d.nominalSubarrayCount, 0x3635);
  EXPECT_EQ(d.horizontalInterval, 0.125f);
  EXPECT_EQ(d.horizontalOffset, -1.5);
  EXPECT_EQ(d.pixelOffset, 0.25);
  // The unit fields are 48 bytes each; only the first holds a letter.
  EXPECT_EQ(d.verticalUnit, std::string(48, '\0').replace(0, 1, "V"));
  EXPECT_EQ(d.horizontalUnit, std::string(48, '\0').replace(0, 1, "S"));
  EXPECT_EQ(d.horizontalUncertainty, 3.0f);
  // TimeStamp fields run seconds, minutes, hours, day, month, year.
  EXPECT_EQ(d.triggerTime, (Support::WaveDescriptor::TimeStamp{12.25, 30, 14, 3, 5, 2021}));
  EXPECT_EQ(d.acquisitionDuration, 0.75f);
  EXPECT_EQ(d.recordType, 0x4645);
  EXPECT_EQ(d.processingDone, 0x5655);
  EXPECT_EQ(d.risSweeps, 0x6665);
  EXPECT_EQ(d.timebase, 0x7675);
  EXPECT_EQ(d.verticalCoupling, 2);
  EXPECT_EQ(d.probeAttenuation, 10.0f);
  EXPECT_EQ(d.fixedVerticalGain, 0x8685);
  EXPECT_EQ(d.bandwidthLimit, 0x9695);
  EXPECT_EQ(d.verticalVernier, 1.25f);
  EXPECT_EQ(d.acquisitionVerticalOffset, 6.0f);
  EXPECT_EQ(d.waveSource, 0xA6A5);
}

}  // namespace
