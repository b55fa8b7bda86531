/*
 * Writes an energy on one of three unit scales, selected by the style stored at construction. Each
 * constructor first delegates to the default constructor, which gives the frame's settings and the
 * electron-volt style, and then overwrites the style and possibly the digit count. The
 * electron-volt scale measures a converted value; the other two compare the raw number as passed.
 */
#include "CustomUnits/Formatters/EnergyMeasurementFormatter.hpp"

#include <array>
#include <cmath>

#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"
#include "CustomUnits/Measurement.hpp"

namespace CustomUnits {
namespace {

using Bands = std::array<detail::Band<Foundation::NSUnitEnergy>, 6>;

// By the absolute energy in electron volts.
constexpr Bands electronVoltScale{{
    {100, &NSUnitEnergy::electronVolts},
    {100000, &NSUnitEnergy::kiloelectronVolts},
    {100000000, &NSUnitEnergy::megaelectronVolts},
    {900000000000, &NSUnitEnergy::gigaelectronVolts},
    {900000000000000, &NSUnitEnergy::teraelectronVolts},
    {0, &NSUnitEnergy::joules},
}};

// By the signed number as passed: what lies below the first band (negative numbers too) is joules.
constexpr std::array<detail::Band<Foundation::NSUnitEnergy>, 4> jouleScale{{
    {1000, &NSUnitEnergy::joules},
    {1000000, &NSUnitEnergy::kilojoules},
    {1000000000, &NSUnitEnergy::megajoules},
    {0, &NSUnitEnergy::joules},
}};

// By the signed number as passed, read as joules: negative numbers are kilowatt-hours.
constexpr std::array<detail::Band<Foundation::NSUnitEnergy>, 4> wattHourScale{{
    {0, &NSUnitEnergy::kilowattHours},
    {3600, &NSUnitEnergy::milliWattHours},
    {3600000, &NSUnitEnergy::wattHours},
    {0, &NSUnitEnergy::kilowattHours},
}};

}  // namespace

// The style is set before the significant digits; both come after the default setup.
EnergyMeasurementFormatter::EnergyMeasurementFormatter(int maximumSignificantDigits, Style style)
    : EnergyMeasurementFormatter() {
  style_ = style;
  numberFormatter().setMaximumSignificantDigits(maximumSignificantDigits);
}

// Keeps the 2 significant digits from the default setup.
EnergyMeasurementFormatter::EnergyMeasurementFormatter(Style style) : EnergyMeasurementFormatter() { style_ = style; }

std::string EnergyMeasurementFormatter::string(const Foundation::Measurement<Foundation::NSUnitEnergy>& measurement) const {
  switch (style_) {
    case Style::electronVolts: {
      const double joules = measurement.converted(NSUnitEnergy::joules()).value;
      // electronVoltScale is compared against |joules / ev()|; for example, a quotient of 5e4 is
      // below 1e5 and is written in keV.
      const double electronVolts = std::fabs(joules / Measurement<Foundation::NSUnitEnergy>::ev());
      return detail::platformString(*this, measurement, detail::bandOf(electronVoltScale, electronVolts).displayUnit);
    }
    case Style::joules:
      // The raw signed value is used: 5000 is below 1e6 and gives kJ, -5 is below 1000 and gives
      // J, and 2e9 falls through to J.
      return detail::platformString(*this, measurement, detail::bandOf(jouleScale, measurement.value).displayUnit);
    case Style::wattHours:
      // The first bound is 0, so negatives give kWh. For example, 1800 gives mWh, 1e5 gives Wh,
      // and 4e6 falls through to kWh.
      return detail::platformString(*this, measurement, detail::bandOf(wattHourScale, measurement.value).displayUnit);
  }
  // Reached only if style_ holds a value outside the three enumerators; the measurement is then
  // written as passed.
  return detail::platformString(*this, measurement, nullptr);
}

}  // namespace CustomUnits
