/*
 * Tests that the measurement formatter writes the number through its own number formatter and then
 * adds the unit in the form the style and locale choose, or as number, space and symbol for a unit
 * the locale data does not cover. canadianFormatter builds the shared setup: the provided unit
 * kept, an en_CA locale, and a number formatter limited to two significant digits that takes the
 * same locale. The tests cover the defaults, the unit forms for each style, and that later changes
 * to the owned number formatter take effect. They also cover the object-taking entry points and
 * archiving through the keyed archiver and unarchiver, including refusal of an archived unit style
 * the formatter does not know.
 */
#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/Units/NSUnitDuration.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"

namespace {

using namespace Foundation;
using Style = NSMeasurementFormatter::UnitStyle;

// A dimension of the caller's own, which the platform's locale data cannot know.
class UnitCrowding : public NSDimension {
 public:
  using NSDimension::NSDimension;
};

// The presentation the measurement formatters of this system use: 2 significant digits, en_CA.
std::unique_ptr<NSMeasurementFormatter> canadianFormatter(Style style) {
  // Each call builds a new formatter, so a test that changes one, as the number-formatter test
  // does, cannot affect another.
  auto formatter = std::make_unique<NSMeasurementFormatter>();
  formatter->setUnitStyle(style);
  // providedUnit keeps every measurement in its own unit, and the expected texts depend on it:
  // 12345 MV is written as 12000 MV and not in some other voltage unit.
  formatter->setUnitOptions(NSMeasurementFormatter::UnitOptions::providedUnit);
  formatter->setLocale(Locale("EN_CA"));
  auto numbers = std::make_unique<NSNumberFormatter>();
  numbers->setUsesSignificantDigits(true);
  numbers->setMaximumSignificantDigits(2);
  // The number formatter takes the formatter's locale here, after setLocale, so that decimal
  // separators match the en_CA unit forms.
  numbers->setLocale(formatter->locale());
  // Ownership moves into the formatter, and later tests reach the same object through
  // numberFormatter().
  formatter->setNumberFormatter(std::move(numbers));
  return formatter;
}

// A new formatter has medium style, no unit options, the current locale and a decimal-style number
// formatter; canadianFormatter changes all of these except the style.
TEST(NSMeasurementFormatterTest, NewFormatterHasThePlatformDefaults) {
  const NSMeasurementFormatter formatter;
  EXPECT_EQ(formatter.unitStyle(), Style::medium);
  EXPECT_EQ(formatter.unitOptions(), NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(formatter.locale(), Locale::current());
  EXPECT_EQ(formatter.numberFormatter().numberStyle(), NSNumberFormatter::Style::decimal);
}

TEST(NSMeasurementFormatterTest, PlatformUnitsTakeTheLocaleUnitFormsOfTheStyle) {
  struct Case {
    Measurement<NSUnit> measurement;
    const char* shortText;
    const char* mediumText;
    const char* longText;
  };
  // Each row gives the short, medium and long texts. 5.55 kg becomes 5.6 with two significant
  // digits, and 1 kg takes the singular "kilogram". 12345 MV becomes 12000, with no exponent and
  // no grouping. Short style drops the space, medium uses abbreviations such as "hrs" and "mins",
  // and long style spells the unit in Canadian English ("metres").
  const Case cases[] = {
      {{5.55, NSUnitMass::kilograms()}, "5.6kg", "5.6 kg", "5.6 kilograms"},
      {{1, NSUnitMass::kilograms()}, "1kg", "1 kg", "1 kilogram"},
      {{5.5, NSUnitMass::micrograms()}, "5.5μg", "5.5 μg", "5.5 micrograms"},
      {{5.5, NSUnitMass::picograms()}, "5.5pg", "5.5 pg", "5.5 picograms"},
      {{5.5, NSUnitLength::meters()}, "5.5m", "5.5 m", "5.5 metres"},
      {{5.5, NSUnitDuration::hours()}, "5.5h", "5.5 hrs", "5.5 hours"},
      {{5.5, NSUnitDuration::minutes()}, "5.5min", "5.5 mins", "5.5 minutes"},
      {{-5.5, NSUnitElectricPotentialDifference::millivolts()}, "-5.5mV", "-5.5 mV", "-5.5 millivolts"},
      {{12345, NSUnitElectricPotentialDifference::megavolts()}, "12000MV", "12000 MV", "12000 megavolts"},
  };
  for (const auto& [measurement, shortText, mediumText, longText] : cases) {
    // The unit symbol labels any failure with the case it came from.
    SCOPED_TRACE(measurement.unit()->symbol());
    // A separate formatter per style, so no style setting carries over from one check to the next.
    EXPECT_EQ(canadianFormatter(Style::shortStyle)->string(measurement), shortText);
    EXPECT_EQ(canadianFormatter(Style::medium)->string(measurement), mediumText);
    EXPECT_EQ(canadianFormatter(Style::long_)->string(measurement), longText);
  }
}

// Units without locale forms are written as number, space, symbol in all three styles: a dimension
// of the test's own, coulombs, and a kilogram built here. That kilogram has the same symbol and a
// coefficient of 1, yet it gets "5 kg" even in short style, where the platform kilogram gets
// "5kg". So the locale forms are not chosen by symbol.
TEST(NSMeasurementFormatterTest, UnitsTheLocaleDoesNotKnowAreNumberBlankSymbol) {
  // A linear unit with coefficient 1.0 for the caller's own dimension, with a symbol that happens
  // to look like a derived unit.
  const auto crowding = detail::makeLinearUnit<UnitCrowding>("kg/m³", 1.0);
  const auto ownKilogram = std::make_shared<const NSUnitMass>("kg", std::make_shared<const NSUnitConverterLinear>(1.0));
  for (const Style style : {Style::shortStyle, Style::medium, Style::long_}) {
    SCOPED_TRACE(static_cast<int>(style));
    const auto formatter = canadianFormatter(style);
    EXPECT_EQ(formatter->string(Measurement<UnitCrowding>(5.55, crowding)), "5.6 kg/m³");
    EXPECT_EQ(formatter->string(Measurement<NSUnitElectricCharge>(-2, NSUnitElectricCharge::coulombs())), "-2 C");
    EXPECT_EQ(formatter->string(Measurement<NSUnitMass>(5, ownKilogram)), "5 kg");
    // NaN is written as "NaN", followed by the same space and symbol.
    EXPECT_EQ(formatter->string(Measurement<UnitCrowding>(std::numeric_limits<double>::quiet_NaN(), crowding)),
              "NaN kg/m³");
  }
}

// The number formatter returned by numberFormatter() is the one the formatter uses, so changes to
// it apply to the next string call. 1234.5678 g gives "1200g" with two significant digits,
// "1234.57g" with six, and "1234,57g" once the number formatter's locale is de_DE. The unit form
// stays the en_CA "g", because only the number formatter's locale changed.
TEST(NSMeasurementFormatterTest, NumbersComeFromTheNumberFormatterAndItsChangesLast) {
  const auto formatter = canadianFormatter(Style::shortStyle);
  const Measurement<NSUnitMass> mass(1234.5678, NSUnitMass::grams());
  EXPECT_EQ(formatter->string(mass), "1200g");
  formatter->numberFormatter().setMaximumSignificantDigits(6);
  EXPECT_EQ(formatter->string(mass), "1234.57g");
  formatter->numberFormatter().setLocale(Locale("de_DE"));
  EXPECT_EQ(formatter->string(mass), "1234,57g");
  EXPECT_EQ(formatter->string(Measurement<NSUnitMass>(std::numeric_limits<double>::infinity(), NSUnitMass::grams())),
            "∞g");
  formatter->setNumberFormatter(nullptr);
  EXPECT_EQ(formatter->numberFormatter().numberStyle(), NSNumberFormatter::Style::decimal);
}

// A measurement is accepted directly or as a shared pointer inside Any. An Any holding a bare
// double is no measurement and gives nullopt, and so does an Any holding an empty shared pointer.
TEST(NSMeasurementFormatterTest, ObjectFormsOfAMeasurement) {
  const auto formatter = canadianFormatter(Style::shortStyle);
  const auto measurement = std::make_shared<const NSMeasurement>(2.5, NSUnitLength::kilometers());
  EXPECT_EQ(formatter->string(*measurement), "2.5km");
  EXPECT_EQ(formatter->string(Any(measurement)), "2.5km");
  EXPECT_EQ(formatter->stringForObjectValue(Any(2.5)), std::nullopt);
  EXPECT_EQ(formatter->string(Any(std::shared_ptr<const NSMeasurement>())), std::nullopt);
}

// Unit style, unit options and locale survive a round trip through the keyed archiver; the number
// formatter is not checked here.
TEST(NSMeasurementFormatterTest, ArchiveKeepsStyleOptionsAndLocale) {
  NSMeasurementFormatter formatter;
  formatter.setUnitStyle(Style::long_);
  formatter.setUnitOptions(NSMeasurementFormatter::UnitOptions::providedUnit);
  formatter.setLocale(Locale("de_CH"));
  const Data data = NSKeyedArchiver::archivedDataWithRootObject(formatter, true);
  const auto back =
      NSKeyedUnarchiver::unarchivedObjectOfClass<NSMeasurementFormatter>(NSMeasurementFormatter::codingClass(), data);
  // ASSERT stops the test on a null result, so the checks below never dereference it.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->unitStyle(), Style::long_);
  EXPECT_EQ(back->unitOptions(), NSMeasurementFormatter::UnitOptions::providedUnit);
  EXPECT_EQ(back->locale(), Locale("de_CH"));
}

// A record written by hand, to hold values a formatter cannot have.
struct StyleRecord final : NSSecureCoding {
  // Held as a raw 64-bit integer so that the record can carry values no UnitStyle member has.
  std::int64_t style;
  // Naming the formatter's coding class makes the archive read back as a formatter, so the
  // formatter's own decoding meets the bad style.
  const NSCodingClass& classForKeyedArchiver() const override { return NSMeasurementFormatter::codingClass(); }
  // Only the unit style is written, under the key the formatter's archive uses for it.
  void encodeWithCoder(NSCoder& coder) const override { coder.encodeInt64(style, "NS.unitStyle"); }
};

TEST(NSMeasurementFormatterTest, ArchiveWithAnUnknownUnitStyleIsRefused) {
  // The test treats 0, 4 and -1 as outside the known styles. For each of them, unarchiving throws
  // NSCoderError instead of returning a formatter with an undefined style.
  for (const std::int64_t style : {0, 4, -1}) {
    SCOPED_TRACE(style);
    StyleRecord record;
    record.style = style;
    const Data data = NSKeyedArchiver::archivedDataWithRootObject(record, true);
    EXPECT_THROW(
        (void)NSKeyedUnarchiver::unarchivedObjectOfClass<NSMeasurementFormatter>(NSMeasurementFormatter::codingClass(), data),
        NSCoderError);
  }
}

}  // namespace
