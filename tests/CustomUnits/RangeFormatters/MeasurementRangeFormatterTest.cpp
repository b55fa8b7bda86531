/*
 * Tests MeasurementRangeFormatter, which writes the first two measurements of a list as
 * "(value±uncertainty)" followed by the first one's unit symbol. Each number passes through a
 * shared NSNumberFormatter. The formatter starts with fixed fraction digits in the current locale,
 * and setFractionDigits writes into whichever number formatter it holds. setFormatter swaps in a
 * caller-owned formatter and leaves its settings as they are. Lists shorter than two, a null
 * second entry, or a number the number formatter refuses all give the empty text.
 */
#include "CustomUnits/RangeFormatters/MeasurementRangeFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Helpers/ScopedEnvironment.hpp"
#include "Platform/Foundation/Time/Locale.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"
#include "RangeFormatterCases.hpp"

namespace {

using CustomUnits::MeasurementRangeFormatter;
using Foundation::NSMeasurement;
using Foundation::NSUnitElectricPotentialDifference;
using RangeFormatterTesting::infinity;
using RangeFormatterTesting::nan;
using Measurements = std::vector<std::shared_ptr<const NSMeasurement>>;

std::shared_ptr<const NSMeasurement> millivolts(double value) {
  return std::make_shared<const NSMeasurement>(value, NSUnitElectricPotentialDifference::millivolts());
}

std::shared_ptr<const NSMeasurement> volts(double value) {
  return std::make_shared<const NSMeasurement>(value, NSUnitElectricPotentialDifference::volts());
}

// A number formatter that has no text for one number, as a formatter may refuse a value.
class RefusingFormatter : public Foundation::NSNumberFormatter {
 public:
  explicit RefusingFormatter(double refused) : refused_(refused) {}
  // Gives no text only for an NSNumber equal to refused_. Any other value, including one that is
  // not an NSNumber, goes to the base formatter.
  [[nodiscard]] std::optional<std::string> string(const Foundation::Any& value) const override {
    const auto* number = std::any_cast<Foundation::NSNumber>(&value);
    if (number != nullptr && number->doubleValue() == refused_) {
      return std::nullopt;
    }
    return NSNumberFormatter::string(value);
  }

 private:
  // Compared with ==, so a NaN value is never refused.
  double refused_;
};

using MeasurementRangeFormatterTest = RangeFormatterTesting::InCurrentLocale;

TEST_F(MeasurementRangeFormatterTest, NewFormatterWritesFixedFractionDigitsInTheCurrentLocale) {
  const MeasurementRangeFormatter formatter(2);
  // Grouping and significant digits are off and the style is none. So the numbers carry only the
  // fixed fraction digits and the current locale's decimal separator.
  const auto& numbers = *formatter.formatter();
  EXPECT_EQ(formatter.fractionDigits(), 2);
  EXPECT_FALSE(numbers.usesSignificantDigits());
  EXPECT_EQ(numbers.minimumIntegerDigits(), 1);
  EXPECT_EQ(numbers.minimumFractionDigits(), 2);
  EXPECT_EQ(numbers.maximumFractionDigits(), 2);
  EXPECT_EQ(numbers.numberStyle(), Foundation::NSNumberFormatter::Style::none);
  EXPECT_EQ(numbers.locale(), Foundation::Locale::current());
  EXPECT_FALSE(numbers.usesGroupingSeparator());
}

TEST_F(MeasurementRangeFormatterTest, WritesValueAndUncertaintyWithTheFirstUnitSymbol) {
  struct Case {
    std::int64_t fractionDigits;
    Measurements measurements;
    const char* expected;
  };
  // With no fraction digits, 1.5 becomes 2, 0.5 becomes 0, 2.5 becomes 2 and 3.5 becomes 4: ties
  // go to the even digit, and 0.125 goes to 0.12 likewise. A third entry is ignored, and a large
  // value shows no grouping separators.
  const std::vector<Case> cases = {
      {2, {millivolts(1.5), millivolts(0.25)}, "(1.50±0.25)mV"},
      {0, {millivolts(1.5), millivolts(0.5)}, "(2±0)mV"},  // half to even
      {0, {millivolts(2.5), millivolts(3.5)}, "(2±4)mV"},
      {2, {millivolts(0.125), millivolts(0.135)}, "(0.12±0.14)mV"},
      {2, {millivolts(-1.5), millivolts(0.25)}, "(-1.50±0.25)mV"},
      {2, {millivolts(1234567.891), millivolts(0)}, "(1234567.89±0.00)mV"},  // no grouping
      {2, {millivolts(1.5), millivolts(0.25), millivolts(99)}, "(1.50±0.25)mV"},
      // Nothing is converted: the uncertainty in volts is written as its number, labelled mV.
      {2, {millivolts(1.5), volts(0.25)}, "(1.50±0.25)mV"},
      {2, {millivolts(nan), millivolts(0.25)}, "(NaN±0.25)mV"},
      {2, {millivolts(infinity), millivolts(-infinity)}, "(∞±-∞)mV"},
  };
  // Each case builds its own formatter, so no fraction-digit setting carries over from one case to
  // the next.
  for (const auto& [fractionDigits, measurements, expected] : cases) {
    SCOPED_TRACE(expected);
    const MeasurementRangeFormatter formatter(fractionDigits);
    EXPECT_EQ(formatter.string(measurements), expected);
  }
}

TEST_F(MeasurementRangeFormatterTest, FollowsTheCurrentLocalesDecimalSeparator) {
  const TestHelpers::ScopedEnvironment german("LC_ALL", "de_DE.UTF-8");
  const MeasurementRangeFormatter formatter(2);
  EXPECT_EQ(formatter.string({millivolts(1.5), millivolts(0.25)}), "(1,50±0,25)mV");
  // 1234.5 is written 1234,50, with no thousands separator.
  EXPECT_EQ(formatter.string({millivolts(1234.5), millivolts(0.25)}), "(1234,50±0,25)mV");
}

TEST_F(MeasurementRangeFormatterTest, ShortListsAndUnwritableNumbersGiveTheEmptyText) {
  const MeasurementRangeFormatter formatter(2);
  EXPECT_EQ(formatter.string({}), "");
  EXPECT_EQ(formatter.string({millivolts(1.5)}), "");
  EXPECT_EQ(formatter.string({millivolts(1.5), nullptr}), "");

  MeasurementRangeFormatter refusing(2);
  refusing.setFormatter(std::make_shared<RefusingFormatter>(7));
  EXPECT_EQ(refusing.string({millivolts(7), millivolts(0.25)}), "");
  EXPECT_EQ(refusing.string({millivolts(1.5), millivolts(7)}), "");
  // The replacement keeps its own digits, not the two set at construction, so 1.5±0.25 reads 2±0.
  EXPECT_EQ(refusing.string({millivolts(1.5), millivolts(0.25)}), "(2±0)mV");  // its own digits
}

TEST_F(MeasurementRangeFormatterTest, WritingFractionDigitsReachesTheNumberFormatter) {
  MeasurementRangeFormatter formatter(2);
  formatter.setFractionDigits(3);
  EXPECT_EQ(formatter.fractionDigits(), 3);
  EXPECT_EQ(formatter.string({millivolts(1.5), millivolts(0.25)}), "(1.500±0.250)mV");
  formatter.setFractionDigits(1);
  EXPECT_EQ(formatter.formatter()->minimumFractionDigits(), 1);
  EXPECT_EQ(formatter.formatter()->maximumFractionDigits(), 1);
  // 1.25 rounds to 1.2 and 0.35 to 0.4, the even digit on each tie.
  EXPECT_EQ(formatter.string({millivolts(1.25), millivolts(0.35)}), "(1.2±0.4)mV");
}

TEST_F(MeasurementRangeFormatterTest, AReplacedFormatterKeepsItsOwnSettingsUntilFractionDigitsIsWritten) {
  MeasurementRangeFormatter formatter(2);
  auto replacement = std::make_shared<Foundation::NSNumberFormatter>();
  formatter.setFormatter(replacement);
  EXPECT_EQ(formatter.formatter(), replacement);
  EXPECT_EQ(formatter.string({millivolts(1.5), millivolts(0.25)}), "(2±0)mV");
  // The caller still holds the formatter and may change it directly.
  replacement->setMaximumFractionDigits(1);
  EXPECT_EQ(formatter.string({millivolts(1.5), millivolts(0.25)}), "(1.5±0.2)mV");
  // setFractionDigits writes its count into the replacement itself, overriding the maximum of 1
  // set through it.
  formatter.setFractionDigits(3);
  EXPECT_EQ(formatter.string({millivolts(1.5), millivolts(0.25)}), "(1.500±0.250)mV");
  EXPECT_THROW(formatter.setFormatter(nullptr), std::invalid_argument);
}

TEST_F(MeasurementRangeFormatterTest, FractionDigitsBeyondTheNumberFormattersRangeDoNotBreakIt) {
  for (const std::int64_t digits :
       {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(digits);
    MeasurementRangeFormatter formatter(digits);
    EXPECT_EQ(formatter.fractionDigits(), digits);
    const std::string text = formatter.string({millivolts(1.5), millivolts(0.25)});
    // Only a bounded result is required: each count gives either the empty text or a text ending
    // in ")mV" shorter than 4096 characters. fractionDigits() reports the count exactly as given.
    EXPECT_TRUE(text.empty() || text.ends_with(")mV")) << text;
    EXPECT_LT(text.size(), 4096u);
  }
}

}  // namespace
