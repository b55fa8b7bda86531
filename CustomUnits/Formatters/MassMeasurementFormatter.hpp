#pragma once
// MassMeasurementFormatter: writes a mass on a ladder of gram multiples from femtograms to kilograms,
// chosen from its value in kilograms (each unit takes over at 0.9 of itself), 2 significant digits.
// Masses below 0.9 fg become a power of ten in kilograms ("5.00∙10⁻²⁰kg", as many decimals as the
// number formatter's maximum of significant digits), masses from 1000 kg on PowerFormatter's text in the
// caller's unit ("10³kg").
//
//   CustomUnits::MassMeasurementFormatter formatter;
//   formatter.string(Foundation::Measurement<Foundation::NSUnitMass>(0.5, Foundation::NSUnitMass::kilograms()));  // "500g"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"

namespace CustomUnits {

class MassMeasurementFormatter
    : public detail::SingleMeasurementFormatter<MassMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  using SingleMeasurementFormatter::SingleMeasurementFormatter;

  using NSMeasurementFormatter::string;
  // A mass of zero is written as 0 kg by the platform writer: it has no power of ten.
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitMass>& measurement) const;

 private:
  [[nodiscard]] std::string powerOfTenKilograms(double kilograms) const;
};

}  // namespace CustomUnits
