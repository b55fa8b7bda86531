#pragma once
// EnergyMeasurementFormatter: writes an energy on the scale of its style, 2 significant digits:
// electron volts (eV to TeV, from the energy in electron volts; joules beyond), joules (kJ and MJ for
// numbers from 1000 to 1e9 as passed, J otherwise) or watt-hours (mWh, Wh, kWh for numbers as passed,
// read as joules; negative energies in kWh).
//
//   CustomUnits::EnergyMeasurementFormatter formatter(CustomUnits::EnergyMeasurementFormatter::Style::joules);
//   formatter.string(Foundation::Measurement<Foundation::NSUnitEnergy>(5000, Foundation::NSUnitEnergy::joules()));  // "5kJ"

#include <string>

#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitEnergy.hpp"

namespace CustomUnits {

class EnergyMeasurementFormatter
    : public detail::SingleMeasurementFormatter<EnergyMeasurementFormatter, CustomMeasurementFormatter, 2> {
 public:
  enum class Style { electronVolts, joules, wattHours };

  // The electron-volt style.
  EnergyMeasurementFormatter() = default;
  // init(maximumSignificantDigits:style:): init(), then the style, then the maximum of significant digits.
  EnergyMeasurementFormatter(int maximumSignificantDigits, Style style);
  // init(style:): init(), then the style; 2 significant digits.
  explicit EnergyMeasurementFormatter(Style style);
  // init(maximumSignificantDigits:unitStyle:unitOptions:) of the base; the electron-volt style.
  EnergyMeasurementFormatter(int maximumSignificantDigits, UnitStyle unitStyle, UnitOptions unitOptions)
      : SingleMeasurementFormatter(maximumSignificantDigits, unitStyle, unitOptions) {}

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitEnergy>& measurement) const;

 private:
  Style style_ = Style::electronVolts;
};

}  // namespace CustomUnits
