#pragma once
// SpeedMeasurementFormatter: writes a speed in m/s, or in km/s from 100 m/s on, 2 significant digits; or
// made with a fixed number of fraction digits instead.
//
//   CustomUnits::SpeedMeasurementFormatter formatter(CustomUnits::SpeedMeasurementFormatter::FractionDigits{2});
//   formatter.string(Foundation::Measurement<Foundation::NSUnitSpeed>(250, Foundation::NSUnitSpeed::metersPerSecond()));
//   // "0.25 km/s"

#include <string>

#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitSpeed.hpp"

namespace CustomUnits {

class SpeedMeasurementFormatter
    : public detail::SingleMeasurementFormatter<SpeedMeasurementFormatter, Foundation::NSMeasurementFormatter, 2> {
 public:
  // The label of init(fractionDigits:), which C++ cannot tell from init(maximumSignificantDigits:).
  struct FractionDigits {
    int count;
  };

  using SingleMeasurementFormatter::SingleMeasurementFormatter;
  // init(fractionDigits:): init(), then no significant digits, at least 1 integer digit, and exactly
  // `fractionDigits.count` fraction digits.
  explicit SpeedMeasurementFormatter(FractionDigits fractionDigits);

  using NSMeasurementFormatter::string;
  [[nodiscard]] std::string string(const Foundation::Measurement<Foundation::NSUnitSpeed>& measurement) const;
};

}  // namespace CustomUnits
