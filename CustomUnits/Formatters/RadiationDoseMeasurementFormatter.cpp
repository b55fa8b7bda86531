/*
 * Writes radiation doses in rad, krad or Mrad, by size.
 */
#include "CustomUnits/Formatters/RadiationDoseMeasurementFormatter.hpp"

#include <array>
#include <cmath>

namespace CustomUnits {

std::string RadiationDoseMeasurementFormatter::string(const Foundation::Measurement<UnitRadiationDose>& measurement) const {
  static constexpr std::array<detail::Band<UnitRadiationDose>, 3> bands{{
      {1100, &UnitRadiationDose::rads},
      {1100000, &UnitRadiationDose::kilorads},
      {0, &UnitRadiationDose::megarads},
  }};
  // The band is picked from the absolute size in rad, whatever the unit passed or its sign: 2e6
  // rad passes 1.1e6 and shows in Mrad.
  const double rads = std::fabs(measurement.converted(UnitRadiationDose::rads()).value);
  return detail::platformString(*this, measurement, detail::bandOf(bands, rads).displayUnit);
}

}  // namespace CustomUnits
