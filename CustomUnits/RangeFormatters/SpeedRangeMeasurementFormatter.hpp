#pragma once
// SpeedRangeMeasurementFormatter: a speed and its uncertainty in metres per second below 100 m/s, in
// kilometres per second from there on.
//
//   CustomUnits::SpeedRangeMeasurementFormatter formatter(2);
//   formatter.string({Measurement<NSUnitSpeed>(250, NSUnitSpeed::metersPerSecond()),
//                     Measurement<NSUnitSpeed>(20, NSUnitSpeed::metersPerSecond())});
//   // "(0.25±0.02)km/s"

#include <string>
#include <vector>

#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitSpeed.hpp"

namespace CustomUnits {

class SpeedRangeMeasurementFormatter : public MeasurementRangeFormatter {
 public:
  using MeasurementRangeFormatter::MeasurementRangeFormatter;
  using MeasurementRangeFormatter::string;

  // string(from:): the value (first) and its uncertainty (second), both converted to the display unit of
  // the value's magnitude; NaN and infinities take the last unit. The empty text for fewer than two.
  [[nodiscard]] std::string string(const std::vector<Foundation::Measurement<Foundation::NSUnitSpeed>>& measurements);
};

}  // namespace CustomUnits
