#pragma once
// MolarEnergyMeasurementFormatter: writes a molar energy in the unit of its style, electron volts or
// joules per mole, whatever the magnitude; 2 significant digits.
//
//   CustomUnits::MolarEnergyMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<CustomUnits::UnitMolarEnergy>(96485, CustomUnits::UnitMolarEnergy::joulesPerMol()));
//   // "1 eV"

#include <string>

#include "CustomUnits/Dimensions/UnitMolarEnergy.hpp"
#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits {

class MolarEnergyMeasurementFormatter
    : public detail::SingleMeasurementFormatter<MolarEnergyMeasurementFormatter, CustomMeasurementFormatter, 2> {
 public:
  enum class Style { electronVolts, joulesPerMol };

  // The electron-volt style.
  MolarEnergyMeasurementFormatter() = default;
  // init(maximumSignificantDigits:style:): init(), then the style, then the maximum of significant digits.
  MolarEnergyMeasurementFormatter(int maximumSignificantDigits, Style style);
  // init(style:): init(), then the style; 2 significant digits.
  explicit MolarEnergyMeasurementFormatter(Style style);
  // init(maximumSignificantDigits:unitStyle:unitOptions:) of the base; the electron-volt style.
  MolarEnergyMeasurementFormatter(int maximumSignificantDigits, UnitStyle unitStyle, UnitOptions unitOptions)
      : SingleMeasurementFormatter(maximumSignificantDigits, unitStyle, unitOptions) {}

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<UnitMolarEnergy>& measurement) const;

 private:
  Style style_ = Style::electronVolts;
};

}  // namespace CustomUnits
