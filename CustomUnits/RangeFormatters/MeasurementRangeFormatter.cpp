/*
 * Formats a value and its uncertainty through one shared number formatter whose fraction digits
 * follow the range formatter's own count. A band that drops fraction digits temporarily sets the
 * count to zero, writes, and has a scoped restorer put back both the count and the formatter's own
 * minimum and maximum.
 */
#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace CustomUnits {
namespace {

// The number formatter counts digits in an int: a wider count is held at the nearest one it can take.
int formatterDigits(std::int64_t digits) {
  // E.g. 1LL << 40 becomes INT_MAX, and a very negative count becomes INT_MIN.
  return static_cast<int>(
      std::clamp<std::int64_t>(digits, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<std::string> numberText(const Foundation::NSNumberFormatter& formatter,
                                      const Foundation::NSMeasurement& measurement) {
  // Both numbers go through doubleValue, so their units are never checked here.
  return formatter.string(Foundation::Any(Foundation::NSNumber(measurement.doubleValue())));
}

// Puts the fraction digits of a range formatter and of its number formatter back as they were.
class FractionDigitsRestorer {
 public:
  // Values are read at construction, so it must be built before any digits change.
  FractionDigitsRestorer(std::int64_t& fractionDigits, Foundation::NSNumberFormatter& formatter)
      : fractionDigits_(fractionDigits),
        formatter_(formatter),
        savedDigits_(fractionDigits),
        savedMinimum_(formatter.minimumFractionDigits()),
        savedMaximum_(formatter.maximumFractionDigits()) {}
  // Runs on every exit, including an exception from the write, so a failed write never leaves the
  // zero-digit setting behind.
  ~FractionDigitsRestorer() {
    fractionDigits_ = savedDigits_;
    formatter_.setMaximumFractionDigits(savedMaximum_);
    formatter_.setMinimumFractionDigits(savedMinimum_);
  }
  FractionDigitsRestorer(const FractionDigitsRestorer&) = delete;
  FractionDigitsRestorer& operator=(const FractionDigitsRestorer&) = delete;

 private:
  std::int64_t& fractionDigits_;
  Foundation::NSNumberFormatter& formatter_;
  std::int64_t savedDigits_;
  int savedMinimum_;
  int savedMaximum_;
};

}  // namespace

// Minimum and maximum are both set to the same clamped count, so the formatter writes exactly that
// many fraction digits.
MeasurementRangeFormatter::MeasurementRangeFormatter(std::int64_t fractionDigits)
    : fractionDigits_(fractionDigits), formatter_(std::make_shared<Foundation::NSNumberFormatter>()) {
  formatter_->setUsesSignificantDigits(false);
  formatter_->setMinimumIntegerDigits(1);
  formatter_->setMinimumFractionDigits(formatterDigits(fractionDigits));
  formatter_->setMaximumFractionDigits(formatterDigits(fractionDigits));
}

void MeasurementRangeFormatter::setFractionDigits(std::int64_t digits) {
  fractionDigits_ = digits;
  formatter_->setMinimumFractionDigits(formatterDigits(digits));
  formatter_->setMaximumFractionDigits(formatterDigits(digits));
}

// Rejects null before replacing, so formatter_ stays non-null and string can dereference it
// without checking.
void MeasurementRangeFormatter::setFormatter(std::shared_ptr<Foundation::NSNumberFormatter> formatter) {
  if (!formatter) {
    throw std::invalid_argument("a range formatter needs a number formatter");
  }
  formatter_ = std::move(formatter);
}

std::string MeasurementRangeFormatter::string(
    const std::vector<std::shared_ptr<const Foundation::NSMeasurement>>& measurements) const {
  // Null elements give the empty text, like too short a list.
  if (measurements.size() < 2 || !measurements[0] || !measurements[1]) {
    return {};
  }
  // Read before either number is written; the second element's unit never shows.
  const std::string& symbol = measurements[0]->unit()->symbol();
  const auto value = numberText(*formatter_, *measurements[0]);
  if (!value) {
    return {};
  }
  const auto uncertainty = numberText(*formatter_, *measurements[1]);
  if (!uncertainty) {
    return {};
  }
  // E.g. value "1.50", uncertainty "0.25", symbol "mV" give "(1.50±0.25)mV".
  return "(" + *value + "±" + *uncertainty + ")" + symbol;
}

std::string MeasurementRangeFormatter::stringWithoutFractionDigits(
    const std::vector<std::shared_ptr<const Foundation::NSMeasurement>>& measurements) {
  // Declared before setFractionDigits(0) so it saves the caller's count and formatter limits, not
  // zero.
  const FractionDigitsRestorer restorer(fractionDigits_, *formatter_);
  setFractionDigits(0);
  return string(measurements);
}

}  // namespace CustomUnits
