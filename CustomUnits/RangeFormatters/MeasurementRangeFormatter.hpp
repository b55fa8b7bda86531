#pragma once
// MeasurementRangeFormatter: writes a measured value with its uncertainty as one text, "(", the value,
// "±", the uncertainty, ")" and the unit symbol, with no blank anywhere. Both numbers get the same fixed
// number of fraction digits and are written in the user's current locale.
//
//   const auto millivolts = Foundation::NSUnitElectricPotentialDifference::millivolts();
//   CustomUnits::MeasurementRangeFormatter formatter(2);
//   formatter.string({std::make_shared<const Foundation::NSMeasurement>(1.5, millivolts),
//                     std::make_shared<const Foundation::NSMeasurement>(0.25, millivolts)});
//   // "(1.50±0.25)mV" where the decimal separator is a point
//
// The numbers are written as they are: both must be in the first element's unit, whose symbol is the
// only one shown. The per-quantity range formatters derived from this class pick a display unit from the
// value's magnitude and convert both measurements to it first.
//
// An instance and its number formatter are mutable state: one instance serves one thread at a time.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Formatting/NSNumberFormatter.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSMeasurement.hpp"

namespace CustomUnits {

namespace detail {
// One rung of a per-quantity ladder: magnitudes below `upperBound` (and at or above the rung before) are
// written in `unit`, without fraction digits where `withoutFractionDigits` says so.
template <class UnitType>
struct RangeBand {
  double upperBound;
  const std::shared_ptr<const UnitType>& (*unit)();
  bool withoutFractionDigits;
};
}  // namespace detail

class MeasurementRangeFormatter {
 public:
  // init(fractionDigits:): a new number formatter without significant digits, at least one integer
  // digit and exactly `fractionDigits` fraction digits; no style, no locale (the current one), no
  // grouping, rounding half to even.
  explicit MeasurementRangeFormatter(std::int64_t fractionDigits);
  virtual ~MeasurementRangeFormatter() = default;
  MeasurementRangeFormatter(const MeasurementRangeFormatter&) = delete;
  MeasurementRangeFormatter& operator=(const MeasurementRangeFormatter&) = delete;

  [[nodiscard]] std::int64_t fractionDigits() const noexcept { return fractionDigits_; }
  // Also sets the number formatter's minimum, then maximum, fraction digits to `digits` (a count beyond
  // the formatter's int is held at the nearest one it can take); nothing else changes.
  void setFractionDigits(std::int64_t digits);

  [[nodiscard]] const std::shared_ptr<Foundation::NSNumberFormatter>& formatter() const noexcept { return formatter_; }
  // A replacement is used as its caller configured it: fractionDigits reaches it only when written again.
  // Throws std::invalid_argument for a null formatter.
  void setFormatter(std::shared_ptr<Foundation::NSNumberFormatter> formatter);

  // string(from:): "(value±uncertainty)symbol" from the first two elements (the value and its
  // uncertainty), unconverted, labelled with the first element's unit symbol; later elements are ignored.
  // The empty text when the number formatter cannot write either number, or when the list holds fewer
  // than two measurements.
  [[nodiscard]] std::string string(
      const std::vector<std::shared_ptr<const Foundation::NSMeasurement>>& measurements) const;

 protected:
  // The ladder step shared by the per-quantity formatters: the band of |testValue| (NaN and the
  // infinities take the last one), the first two measurements converted to its unit, then string above.
  // A band without fraction digits holds for this one text only: the digits the caller set (and the
  // number formatter's own fraction-digit settings) are back in force once it is written.
  template <class UnitType, std::size_t count>
  [[nodiscard]] std::string string(const std::vector<Foundation::Measurement<UnitType>>& measurements, double testValue,
                                   const std::array<detail::RangeBand<UnitType>, count>& bands);
  // The same with the test value read from the first measurement in `testUnit`.
  template <class UnitType, std::size_t count>
  [[nodiscard]] std::string string(const std::vector<Foundation::Measurement<UnitType>>& measurements,
                                   const std::shared_ptr<const UnitType>& testUnit,
                                   const std::array<detail::RangeBand<UnitType>, count>& bands) {
    if (measurements.size() < 2) {
      return {};
    }
    return string(measurements, measurements[0].converted(testUnit).value, bands);
  }

 private:
  [[nodiscard]] std::string stringWithoutFractionDigits(
      const std::vector<std::shared_ptr<const Foundation::NSMeasurement>>& measurements);

  std::int64_t fractionDigits_;
  std::shared_ptr<Foundation::NSNumberFormatter> formatter_;
};

template <class UnitType, std::size_t count>
std::string MeasurementRangeFormatter::string(const std::vector<Foundation::Measurement<UnitType>>& measurements,
                                              double testValue,
                                              const std::array<detail::RangeBand<UnitType>, count>& bands) {
  static_assert(count > 0, "a ladder has at least one band");
  if (measurements.size() < 2) {
    return {};
  }
  const double magnitude = std::fabs(testValue);
  std::size_t index = 0;
  while (index + 1 < count && !(magnitude < bands[index].upperBound)) {
    ++index;
  }
  const detail::RangeBand<UnitType>& band = bands[index];
  // Only the value and its uncertainty are written, so only they are converted.
  const std::vector<std::shared_ptr<const Foundation::NSMeasurement>> converted = {
      std::make_shared<const Foundation::NSMeasurement>(measurements[0].converted(band.unit())),
      std::make_shared<const Foundation::NSMeasurement>(measurements[1].converted(band.unit()))};
  return band.withoutFractionDigits ? stringWithoutFractionDigits(converted) : string(converted);
}

}  // namespace CustomUnits
