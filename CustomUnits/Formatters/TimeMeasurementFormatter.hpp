#pragma once
// TimeMeasurementFormatter: writes a duration in µs, ms, s, min, h or d, chosen from its
// value in seconds (each unit from 90 of the next smaller one on, days from 36 h), 2 significant digits.
// Durations beyond 1e99 s, infinite and NaN ones are written in the unit they are passed in.
//
//   CustomUnits::TimeMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<Foundation::NSUnitDuration>(-120, Foundation::NSUnitDuration::seconds()));  // "-2min"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/NSUnitDuration.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class TimeMeasurementFormatter
    : public detail::SingleMeasurementFormatter<TimeMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitDuration>& measurement) const;
};

}  // namespace CustomUnits
