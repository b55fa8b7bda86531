#pragma once
// LengthMeasurementFormatter: this library's presentation for lengths (short unit style, the provided
// unit, the locale "EN_CA", 2 significant digits); it writes through the platform formatter, in the unit
// each measurement is passed in.

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"

namespace CustomUnits {

class LengthMeasurementFormatter
    : public detail::SingleMeasurementFormatter<LengthMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;
};

}  // namespace CustomUnits
