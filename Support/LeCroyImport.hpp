#pragma once
// LecroyImport: turns a trace file saved by a LeCroy WaveSurfer oscilloscope into amplitude samples,
// scaled by the trace's own gain and offset, with its time base, trigger time, value range, input
// coupling and probe attenuation.
//
//   const Support::LecroyImport importer(logger);
//   const auto trace = importer.convert(url, /*inverted=*/false);   // throws on failure
//   plot(trace->amplitudes, trace->startTime, trace->samplingTime);
//
// A trace file holds an 11-byte prefix, the 346-byte wave descriptor (WaveDescriptor below), then the
// blocks whose lengths the descriptor gives: user text, trigger times, RIS times, a reserved array and
// the samples. Multi-byte fields are little-endian.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Files/URL.hpp"
#include "Platform/Foundation/Time/Date.hpp"
#include "Platform/Logging/Logger.hpp"

namespace Support {

// The wave descriptor fields, as the trace import reads them. 4-byte integers are held as 64-bit
// numbers with the 4 bytes taken unsigned, so they are never negative.
struct WaveDescriptor {
  // The trigger time as the instrument writes it.
  struct TimeStamp {
    double seconds = 0;  // with fraction
    std::uint8_t minutes = 0;
    std::uint8_t hours = 0;
    std::uint8_t days = 0;    // day of the month
    std::uint8_t months = 0;  // 1 = January
    std::uint16_t year = 0;
    friend bool operator==(const TimeStamp&, const TimeStamp&) = default;
  };

  std::string descriptorName;
  std::string templateName;
  std::uint16_t commType = 0;  // sample encoding: 0 bytes, 1 words
  std::uint16_t commOrder = 0;
  std::int64_t waveDescriptor = 0;  // block lengths in bytes, in file order
  std::int64_t userText = 0;
  std::int64_t resDesc1 = 0;
  std::int64_t trigTimeArray = 0;
  std::int64_t risTimeArray = 0;
  std::int64_t resArray1 = 0;
  std::int64_t waveArray1 = 0;
  std::int64_t waveArray2 = 0;
  std::string instrumentName;
  std::int64_t instrumentNumber = 0;
  std::string traceLabel;
  std::int64_t waveArrayCount = 0;
  std::int64_t pointsPerScreen = 0;
  std::int64_t firstValidPoint = 0;
  std::int64_t lastValidPoint = 0;
  std::int64_t firstPoint = 0;
  std::int64_t sparsingFactor = 0;
  std::int64_t segmentIndex = 0;
  std::int64_t subarrayCount = 0;
  std::int64_t sweepsPerAcquisition = 0;
  std::uint16_t pointsPerPair = 0;
  std::uint16_t pairOffset = 0;
  float verticalGain = 0;
  float verticalOffset = 0;
  float maxValue = 0;
  float minValue = 0;
  std::uint16_t nominalBits = 0;
  std::uint16_t nominalSubarrayCount = 0;
  float horizontalInterval = 0;
  double horizontalOffset = 0;
  double pixelOffset = 0;
  std::string verticalUnit;
  std::string horizontalUnit;
  float horizontalUncertainty = 0;
  TimeStamp triggerTime;
  float acquisitionDuration = 0;
  std::uint16_t recordType = 0;
  std::uint16_t processingDone = 0;
  std::uint16_t risSweeps = 0;
  std::uint16_t timebase = 0;
  std::uint16_t verticalCoupling = 0;
  float probeAttenuation = 0;
  std::uint16_t fixedVerticalGain = 0;
  std::uint16_t bandwidthLimit = 0;
  float verticalVernier = 0;
  float acquisitionVerticalOffset = 0;
  std::uint16_t waveSource = 0;

  friend bool operator==(const WaveDescriptor&, const WaveDescriptor&) = default;
};

class LecroyImport {
 public:
  // Why a conversion failed. Errors of the file system (a file that cannot be opened) are thrown as
  // the platform's std::system_error instead.
  class LecroyError : public std::exception {
   public:
    enum Case {
      fileAccessFailed,  // no reader could be made for the samples
      headerError,       // the descriptor could not be read, or holds a value that names nothing
      incompleteFile,    // the file is shorter than its descriptor says
    };
    explicit LecroyError(Case value) noexcept : case_(value) {}
    [[nodiscard]] Case caseValue() const noexcept { return case_; }
    // The case's name, "headerError"; "unknown LecroyError" for a value that names no case.
    [[nodiscard]] const char* what() const noexcept override;
    friend bool operator==(const LecroyError& left, const LecroyError& right) noexcept {
      return left.case_ == right.case_;
    }

   private:
    Case case_;
  };

  enum class VerticalCoupling { dc50Ohms, dc1MOhm, ac1MOhm, ground };

  // What a conversion yields.
  struct Conversion {
    std::vector<float> amplitudes;            // scaled samples in the trace's vertical unit, in file order
    double startTime = 0;                     // HORIZ_OFFSET, seconds
    double samplingTime = 0;                  // HORIZ_INTERVAL, seconds
    std::optional<Foundation::Date> timeStamp;  // the trigger time, when it names one
    std::vector<float> range;                 // MIN_VALUE, MAX_VALUE as stored
    VerticalCoupling verticalCoupling = VerticalCoupling::dc50Ohms;
    double probeAttenuation = 0;
  };

  explicit LecroyImport(std::optional<Logging::Logger> logger_) : logger(std::move(logger_)) {}

  // Converts the trace file at `waveSurferFile`; `inverted` negates every amplitude. The result is
  // always present when the call returns: every failure throws, a LecroyError or the std::system_error
  // of a file that cannot be opened. Samples are 32-bit floats for COMM_TYPE values other than 0
  // (signed bytes) and 1 (signed 16-bit words).
  [[nodiscard]] std::optional<Conversion> convert(const Foundation::URL& waveSurferFile, bool inverted) const;

  // Reads the descriptor of the trace file at `url`; throws LecroyError::headerError when a field
  // cannot be read. No URL: nothing is read and the record keeps its initial values.
  [[nodiscard]] static WaveDescriptor readDescriptor(const std::optional<Foundation::URL>& url,
                                                     const std::optional<Logging::Logger>& logger);

  const std::optional<Logging::Logger> logger;
};

}  // namespace Support

template <>
struct std::hash<Support::LecroyImport::LecroyError> {
  std::size_t operator()(const Support::LecroyImport::LecroyError& error) const noexcept {
    return std::hash<int>{}(error.caseValue());
  }
};
