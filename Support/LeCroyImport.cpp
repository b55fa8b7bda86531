#include "Support/LeCroyImport.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#include "Platform/Accelerate/vDSP.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Files/HugePages.hpp"
#include "Platform/Foundation/Time/Calendar.hpp"
#include "Support/Reader.hpp"

namespace Support {

namespace {

using LecroyError = LecroyImport::LecroyError;
using VerticalCoupling = LecroyImport::VerticalCoupling;

constexpr const char* convertFunction = "convert(waveSurferFile:inverted:)";
constexpr std::int64_t prefixLength = 11;
// The sample block is read in pieces of this many bytes, a multiple of every sample width, so that only
// the last piece can end inside a sample; a piece is widened and scaled in steps of `scaleStep` samples,
// which stay in the first-level cache from the widening to the scaling.
constexpr std::int64_t samplePiece = 256 * 1024;
constexpr std::size_t scaleStep = 4096;

void logError(const std::optional<Logging::Logger>& logger, const std::string& message, std::uint64_t line) {
  if (logger) logger->error(message, {}, "Support", "Support/LeCroyImport", convertFunction, line);
}

[[noreturn]] void failIncomplete(const std::optional<Logging::Logger>& logger) {
  logError(logger, "Incomplete wavesurfer file", 45);
  throw LecroyError(LecroyError::incompleteFile);
}

// Reads descriptor fields one after another; the first read that yields nothing ends the descriptor
// with headerError. A short read passes: the field keeps its value and the next read meets the end.
class FieldReader {
 public:
  explicit FieldReader(Reader& reader) : reader_(reader) {}

  void skip(std::int64_t length) { check(reader_.offset(length)); }
  void text(std::string& field, std::int64_t length) { check(reader_.read(field, length)); }
  void integer(std::int64_t& field) { check(reader_.readInt(field)); }
  template <class T> void value(T& field) { check(reader_.read(field)); }

 private:
  static void check(std::int64_t count) {
    if (count <= 0) throw LecroyError(LecroyError::headerError);
  }
  Reader& reader_;
};

void readFields(FieldReader& in, WaveDescriptor& d) {
  in.skip(prefixLength);
  in.text(d.descriptorName, 16);
  in.text(d.templateName, 16);
  in.value(d.commType);
  in.value(d.commOrder);
  for (auto* field : {&d.waveDescriptor, &d.userText, &d.resDesc1, &d.trigTimeArray, &d.risTimeArray,
                      &d.resArray1, &d.waveArray1, &d.waveArray2})
    in.integer(*field);
  in.skip(8);
  in.text(d.instrumentName, 16);
  in.integer(d.instrumentNumber);
  in.text(d.traceLabel, 16);
  in.skip(4);
  for (auto* field : {&d.waveArrayCount, &d.pointsPerScreen, &d.firstValidPoint, &d.lastValidPoint, &d.firstPoint,
                      &d.sparsingFactor, &d.segmentIndex, &d.subarrayCount, &d.sweepsPerAcquisition})
    in.integer(*field);
  in.value(d.pointsPerPair);
  in.value(d.pairOffset);
  for (auto* field : {&d.verticalGain, &d.verticalOffset, &d.maxValue, &d.minValue}) in.value(*field);
  in.value(d.nominalBits);
  in.value(d.nominalSubarrayCount);
  in.value(d.horizontalInterval);
  in.value(d.horizontalOffset);
  in.value(d.pixelOffset);
  in.text(d.verticalUnit, 48);
  in.text(d.horizontalUnit, 48);
  in.value(d.horizontalUncertainty);
  in.value(d.triggerTime.seconds);
  in.value(d.triggerTime.minutes);
  in.value(d.triggerTime.hours);
  in.value(d.triggerTime.days);
  in.value(d.triggerTime.months);
  in.value(d.triggerTime.year);
  in.skip(2);
  in.value(d.acquisitionDuration);
  in.value(d.recordType);
  in.value(d.processingDone);
  in.skip(2);
  for (auto* field : {&d.risSweeps, &d.timebase, &d.verticalCoupling}) in.value(*field);
  in.value(d.probeAttenuation);
  in.value(d.fixedVerticalGain);
  in.value(d.bandwidthLimit);
  in.value(d.verticalVernier);
  in.value(d.acquisitionVerticalOffset);
  in.value(d.waveSource);
}

VerticalCoupling coupling(std::uint16_t value, const std::optional<Logging::Logger>& logger) {
  static constexpr std::array couplings{VerticalCoupling::dc50Ohms, VerticalCoupling::ground,
                                        VerticalCoupling::dc1MOhm, VerticalCoupling::ground,
                                        VerticalCoupling::ac1MOhm};
  if (value < couplings.size()) return couplings[value];
  // A value the instrument does not define: the descriptor is damaged, the file is refused.
  logError(logger, "Undefined VERTICAL_COUPLING " + std::to_string(value), __LINE__);
  throw LecroyError(LecroyError::headerError);
}

// The trigger time in UTC on the Gregorian calendar. Seconds that are not a finite number in the range of
// a 64-bit integer give no time stamp.
std::optional<Foundation::Date> timeStamp(const WaveDescriptor::TimeStamp& time) {
  constexpr double int64Limit = 9223372036854775808.0;  // 2^63
  if (!std::isfinite(time.seconds) || time.seconds < -int64Limit || time.seconds >= int64Limit) return std::nullopt;
  const auto utc = Foundation::TimeZone::fromAbbreviation("UTC");
  if (!utc) return std::nullopt;
  Foundation::Calendar calendar(Foundation::Calendar::Identifier::gregorian);
  calendar.setTimeZone(*utc);
  const double wholeSeconds = std::floor(time.seconds);
  Foundation::DateComponents components;
  components.year = time.year;
  components.month = time.months;
  components.day = time.days;
  components.hour = time.hours;
  components.minute = time.minutes;
  components.second = static_cast<std::int64_t>(wholeSeconds);
  components.nanosecond = static_cast<std::int64_t>((time.seconds - wholeSeconds) * 1'000'000'000.0);
  return calendar.date(components);
}

// Skips to the sample block in steps the reader's work buffer takes. A skip that falls short means the
// file ends before its samples begin.
void skipToSamples(Reader& reader, const WaveDescriptor& d, const std::optional<Logging::Logger>& logger) {
  std::int64_t remaining = prefixLength + d.waveDescriptor + d.userText + d.trigTimeArray + d.risTimeArray + d.resArray1;
  while (remaining > 0) {
    const auto step = std::min(remaining, Reader::workBufferLength);
    if (reader.offset(step) != step) failIncomplete(logger);
    remaining -= step;
  }
}

std::int64_t sampleWidth(std::uint16_t commType) noexcept {
  if (commType == 0) return 1;
  if (commType == 1) return 2;
  return 4;
}

// The little-endian sample at `in`, widened to a float exactly (a float sample as its bits).
template <class Sample>
float widenSample(const std::uint8_t* in) noexcept {
  using Bits = std::conditional_t<sizeof(Sample) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(Sample) == 2, std::uint16_t, std::uint32_t>>;
  Bits bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, in, sizeof bits);
  } else {
    for (std::size_t byte = 0; byte < sizeof bits; ++byte) bits = static_cast<Bits>(bits | Bits{in[byte]} << (8 * byte));
  }
  return static_cast<float>(std::bit_cast<Sample>(bits));
}

// Little-endian samples seen as the floats they widen to, so that vector::insert writes them straight
// into the result's spare capacity: the result is written once and never zeroed first. As with a proxy
// iterator its reference is a value, which is all insert needs to read each sample once.
template <class Sample>
struct WidenedSamples {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = float;
  using difference_type = std::ptrdiff_t;
  using pointer = const float*;
  using reference = float;
  static constexpr difference_type width = sizeof(Sample);

  const std::uint8_t* at;

  float operator*() const noexcept { return widenSample<Sample>(at); }
  float operator[](difference_type n) const noexcept { return widenSample<Sample>(at + n * width); }
  WidenedSamples& operator+=(difference_type n) noexcept {
    at += n * width;
    return *this;
  }
  WidenedSamples& operator-=(difference_type n) noexcept { return *this += -n; }
  WidenedSamples& operator++() noexcept { return *this += 1; }
  WidenedSamples& operator--() noexcept { return *this -= 1; }
  WidenedSamples operator++(int) noexcept {
    const auto old = *this;
    ++*this;
    return old;
  }
  WidenedSamples operator--(int) noexcept {
    const auto old = *this;
    --*this;
    return old;
  }
  friend WidenedSamples operator+(WidenedSamples it, difference_type n) noexcept { return it += n; }
  friend WidenedSamples operator+(difference_type n, WidenedSamples it) noexcept { return it += n; }
  friend WidenedSamples operator-(WidenedSamples it, difference_type n) noexcept { return it -= n; }
  friend difference_type operator-(WidenedSamples a, WidenedSamples b) noexcept { return (a.at - b.at) / width; }
  friend auto operator<=>(WidenedSamples, WidenedSamples) noexcept = default;
};

template <class Sample>
void appendSamples(std::vector<float>& out, const std::uint8_t* in, std::size_t count) {
  out.insert(out.end(), WidenedSamples<Sample>{in}, WidenedSamples<Sample>{in + count * sizeof(Sample)});
}

// Appends `count` whole samples of `in`, widened, to `out`.
void decodeSamples(const std::uint8_t* in, std::size_t count, std::uint16_t commType, std::vector<float>& out) {
  if (commType == 0) return appendSamples<std::int8_t>(out, in, count);
  if (commType == 1) return appendSamples<std::int16_t>(out, in, count);
  appendSamples<float>(out, in, count);
}

// The bytes of the sample block that the file can hold at most: its size when it has one, so that a
// block length claiming more than the file does not claim the memory.
std::int64_t bytesTheFileCanHold(const Foundation::URL& file, const WaveDescriptor& d) {
  std::error_code error;
  const auto fileSize = std::filesystem::file_size(file.path(), error);
  if (error) return std::min(d.waveArray1, samplePiece);
  return std::min(d.waveArray1, static_cast<std::int64_t>(std::min<std::uintmax_t>(fileSize, std::numeric_limits<std::int64_t>::max())));
}

// The samples are read in pieces and each piece is widened and scaled in steps small enough to stay in
// the cache, straight in the result: every amplitude is written to memory once.
std::vector<float> readAmplitudes(Reader& reader, const Foundation::URL& file, const WaveDescriptor& d,
                                  bool inverted, const std::optional<Logging::Logger>& logger) {
  const float multiplier = inverted ? -d.verticalGain : d.verticalGain;
  const float addend = inverted ? d.verticalOffset : -d.verticalOffset;
  const auto width = static_cast<std::size_t>(sampleWidth(d.commType));
  const auto expectedBytes = bytesTheFileCanHold(file, d);
  std::vector<float> amplitudes;
  amplitudes.reserve(static_cast<std::size_t>(expectedBytes) / width);
  // A huge page costs one fault where 4 KiB pages cost 512: at tens of megabytes the faults are most of an import.
  Foundation::detail::preferHugePages(amplitudes.data(), amplitudes.capacity() * sizeof(float));
  Foundation::Data piece;
  for (std::int64_t remaining = d.waveArray1; remaining > 0;) {
    const auto wanted = std::min(remaining, samplePiece);
    if (reader.read(piece, wanted) != wanted) failIncomplete(logger);
    remaining -= wanted;
    const std::size_t count = piece.size() / width;
    for (std::size_t done = 0; done < count; done += scaleStep) {
      const std::size_t step = std::min(count - done, scaleStep);
      const std::size_t start = amplitudes.size();
      decodeSamples(piece.data() + done * width, step, d.commType, amplitudes);
      float* const out = amplitudes.data() + start;
      Accelerate::vDSP_vsmsa(out, 1, &multiplier, &addend, out, 1, step);
    }
  }
  return amplitudes;
}

}  // namespace

const char* LecroyImport::LecroyError::what() const noexcept {
  static constexpr std::array<const char*, 3> names{"fileAccessFailed", "headerError", "incompleteFile"};
  // The case type also holds 3, which names no case; a throwing lookup here would end the program.
  const auto index = static_cast<std::size_t>(case_);
  return index < names.size() ? names[index] : "unknown LecroyError";
}

WaveDescriptor LecroyImport::readDescriptor(const std::optional<Foundation::URL>& url,
                                            const std::optional<Logging::Logger>& logger) {
  WaveDescriptor descriptor;
  const auto reader = Reader::fromURL(url, false, logger);
  if (!reader) return descriptor;
  FieldReader fields(*reader);
  readFields(fields, descriptor);
  return descriptor;
}

std::optional<LecroyImport::Conversion> LecroyImport::convert(const Foundation::URL& waveSurferFile,
                                                              bool inverted) const {
  const auto descriptor = readDescriptor(waveSurferFile, logger);
  const auto verticalCoupling = coupling(descriptor.verticalCoupling, logger);
  const auto reader = Reader::fromURL(waveSurferFile, false, logger);
  if (!reader) throw LecroyError(LecroyError::fileAccessFailed);
  skipToSamples(*reader, descriptor, logger);
  Conversion result;
  result.amplitudes = readAmplitudes(*reader, waveSurferFile, descriptor, inverted, logger);
  result.startTime = descriptor.horizontalOffset;
  result.samplingTime = descriptor.horizontalInterval;
  result.timeStamp = timeStamp(descriptor.triggerTime);
  result.range = {descriptor.minValue, descriptor.maxValue};
  result.verticalCoupling = verticalCoupling;
  result.probeAttenuation = descriptor.probeAttenuation;
  return result;
}

}  // namespace Support
