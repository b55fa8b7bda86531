#include "CustomUnits/Formatters/ResistivityMeasurementFormatter.hpp"

#include <array>
#include <cmath>

namespace CustomUnits {

std::string ResistivityMeasurementFormatter::string(
    const Foundation::Measurement<UnitElectricalResistivity>& measurement) const {
  using Unit = UnitElectricalResistivity;
  // Each unit from 100 of the next smaller one up to 100 of its own; above the gigaohm band, Ω∙m again.
  static constexpr std::array<detail::Band<Unit>, 8> bands{{
      {1e-7, &Unit::nanoohmsPerMeter},
      {1e-4, &Unit::microohmsPerMeter},
      {0.1, &Unit::miliohmsPerMeter},
      {100, &Unit::ohmsPerMeter},
      {1e5, &Unit::kiloohmsPerMeter},
      {1e8, &Unit::megaohmsPerMeter},
      {1e11, &Unit::gigaohmsPerMeter},
      {0, &Unit::ohmsPerMeter},
  }};
  return detail::platformString(*this, measurement, detail::bandOf(bands, std::fabs(measurement.value)).displayUnit);
}

}  // namespace CustomUnits
