#include "CustomUnits/Formatters/NumberDensityMeasurementFormatter.hpp"

#include <cmath>

#include "CustomUnits/Formatters/MeasurementFormatterFrame.hpp"

namespace CustomUnits {

std::string NumberDensityMeasurementFormatter::string(const Foundation::Measurement<UnitNumberDensity>& measurement) const {
  const double x = std::fabs(measurement.value);
  // The plain band is open at both ends; a NaN fails both tests and is written as passed.
  if (x >= 1000 || x <= 0.1) {
    return detail::powerFormatterString(measurement.value, measurement.unit()->symbol());
  }
  return NSMeasurementFormatter::string(measurement);
}

}  // namespace CustomUnits
