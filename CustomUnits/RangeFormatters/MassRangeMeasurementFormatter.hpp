#pragma once
// MassRangeMeasurementFormatter: a mass and its uncertainty from femtograms to kilograms, the unit chosen
// from the mass in kilograms, and below 1e-19 kg as a power of ten of kilograms with one fraction digit
// in each number. Each gram multiple takes over at 0.9 of itself; from 10 of itself on it is written
// without fraction digits, and nanograms always are. Those bands drop the fraction digits for their own
// text only.
//
//   CustomUnits::MassRangeMeasurementFormatter formatter(2);
//   formatter.string({Measurement<NSUnitMass>(1.5e-20, NSUnitMass::kilograms()),
//                     Measurement<NSUnitMass>(2e-21, NSUnitMass::kilograms())});   // "(1.5±0.2)∙10⁻²⁰kg"
//   formatter.string({Measurement<NSUnitMass>(0, NSUnitMass::grams()),
//                     Measurement<NSUnitMass>(10, NSUnitMass::grams())});          // "(0.00±0.01)kg"

#include <string>
#include <vector>

#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"

namespace CustomUnits {

class MassRangeMeasurementFormatter : public MeasurementRangeFormatter {
 public:
  using MeasurementRangeFormatter::MeasurementRangeFormatter;
  using MeasurementRangeFormatter::string;

  // string(from:): the value (first) and its uncertainty (second), both converted to the display unit of
  // the value's magnitude; NaN and infinities are written in kilograms. Below 1e-19 kg the text is
  // "(m±u)∙10ᵉkg" with m the value's mantissa and u the uncertainty on the same power of ten, each with
  // one fraction digit and a point, whatever the locale and fractionDigits. A mass of zero, which has no
  // power of ten, is written in kilograms. The empty text for fewer than two.
  [[nodiscard]] std::string string(const std::vector<Foundation::Measurement<Foundation::NSUnitMass>>& measurements);
};

}  // namespace CustomUnits
