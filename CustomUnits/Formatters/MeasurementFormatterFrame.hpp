#pragma once
// What the per-quantity measurement formatters share: the presentation they set up when they are made,
// their magnitude bands (a table of thresholds and display units read by one routine), and the
// power-of-ten text that several of them write for values outside their ladder.
//
//   constexpr std::array<detail::Band<Foundation::NSUnitSpeed>, 2> bands{{
//       {100, &Foundation::NSUnitSpeed::metersPerSecond},
//       {0, &CustomUnits::NSUnitSpeed::kilometersPerSecond},
//   }};
//   detail::bandOf(bands, 99.9).displayUnit;   // metersPerSecond; 100 and NaN give kilometersPerSecond

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"

namespace CustomUnits::detail {

// The presentation every formatter of this library sets at creation: the short unit style, the
// provided-unit option, the locale "EN_CA", and a new number formatter with significant digits, at most
// `maximumSignificantDigits` of them, in the locale the formatter then reports.
void makeFrameSettings(Foundation::NSMeasurementFormatter& formatter, int maximumSignificantDigits);

// A shared unit of the platform or of this library, e.g. &Foundation::NSUnitMass::grams.
template <class UnitType>
using SharedUnit = const std::shared_ptr<const UnitType>& (*)();

// One magnitude band: the values below `upperBound` that no earlier band took.
template <class UnitType>
struct Band {
  double upperBound;                      // the first value above the band; not read for the last band
  SharedUnit<UnitType> displayUnit;       // nullptr: written in the unit the caller passed
  bool noFractionDigits = false;          // first sets the number formatter's maximum fraction digits to 0
};

// The first band whose upper bound lies above x; the last band holds the rest, NaN included, since NaN
// fails every ordered comparison.
template <class UnitType, std::size_t count>
[[nodiscard]] const Band<UnitType>& bandOf(const std::array<Band<UnitType>, count>& bands, double x) {
  static_assert(count > 0, "a band table has at least one band");
  for (std::size_t index = 0; index + 1 < count; ++index) {
    if (x < bands[index].upperBound) {
      return bands[index];
    }
  }
  return bands.back();
}

// The platform formatter's own writing of the measurement in `displayUnit`, or as it was passed where
// there is none.
template <class UnitType>
[[nodiscard]] std::string platformString(const Foundation::NSMeasurementFormatter& formatter,
                                         const Foundation::Measurement<UnitType>& measurement,
                                         std::type_identity_t<SharedUnit<UnitType>> displayUnit) {
  if (displayUnit == nullptr) {
    return formatter.Foundation::NSMeasurementFormatter::string(measurement);
  }
  return formatter.Foundation::NSMeasurementFormatter::string(measurement.converted(displayUnit()));
}

// The band's writing: its change to the number formatter first, where it has one, then the platform's.
template <class UnitType>
[[nodiscard]] std::string bandString(Foundation::NSMeasurementFormatter& formatter, const Band<UnitType>& band,
                                     const Foundation::Measurement<UnitType>& measurement) {
  if (band.noFractionDigits) {
    formatter.numberFormatter().setMaximumFractionDigits(0);  // lasts: later calls keep it
  }
  return platformString(formatter, measurement, band.displayUnit);
}

// The power-of-ten form: a new PowerFormatter's text of `value` ("?" where it has none), directly
// followed by `symbol`.
[[nodiscard]] std::string powerFormatterString(double value, const std::string& symbol);

}  // namespace CustomUnits::detail
