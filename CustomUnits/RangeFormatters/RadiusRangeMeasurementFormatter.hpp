#pragma once
// RadiusRangeMeasurementFormatter: a radius and its uncertainty in nanometres, micrometres, millimetres or
// metres, the unit chosen from the radius in metres. Nanometres (every radius below 900 nm) are written
// without fraction digits, for that text only.
//
//   CustomUnits::RadiusRangeMeasurementFormatter formatter(2);
//   formatter.string({Measurement<NSUnitLength>(5e-6, NSUnitLength::meters()),
//                     Measurement<NSUnitLength>(2.5e-7, NSUnitLength::meters())});
//   // "(5.00±0.25)µm"

#include <string>
#include <vector>

#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"

namespace CustomUnits {

class RadiusRangeMeasurementFormatter : public MeasurementRangeFormatter {
 public:
  using MeasurementRangeFormatter::MeasurementRangeFormatter;
  using MeasurementRangeFormatter::string;

  // string(from:): the value (first) and its uncertainty (second), both converted to the display unit of
  // the value's magnitude; NaN and infinities take the last unit. The empty text for fewer than two.
  [[nodiscard]] std::string string(const std::vector<Foundation::Measurement<Foundation::NSUnitLength>>& measurements);
};

}  // namespace CustomUnits
