#include "CustomUnits/Formatters/CustomMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CustomUnits/Dimensions/UnitDensity.hpp"
#include "FormatterCases.hpp"
#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"

namespace {

using CustomUnits::CustomMeasurementFormatter;
using Foundation::NSMeasurementFormatter;

TEST(CustomMeasurementFormatterTest, CreationFixesThePresentation) {
  const CustomMeasurementFormatter formatter;
  fixtures::expectFrameSettings(formatter, 1);
  // With one significant digit, 5.5 rounds to 6. The unit's symbol follows after a space.
  EXPECT_EQ(formatter.string(Foundation::Measurement<CustomUnits::UnitDensity>(
                5.5, CustomUnits::UnitDensity::kilogramsPerMeterCubed())),
            "6 kg/m³");

  // The explicit initialiser changes digits, style and options, but the locale is still en_CA, as
  // it is after default creation.
  const CustomMeasurementFormatter three(3, NSMeasurementFormatter::UnitStyle::long_,
                                         NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(three.numberFormatter().maximumSignificantDigits(), 3);
  EXPECT_EQ(three.unitStyle(), NSMeasurementFormatter::UnitStyle::long_);
  EXPECT_EQ(three.unitOptions(), NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(three.locale().identifier(), "en_CA");
}

TEST(CustomMeasurementFormatterTest, ValueReadsTheNumberBeforeTheFirstBlank) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // A number counts only when it starts the text and is followed by a blank or the end. A leading
  // blank, a missing number, a unit stuck to the number, or a comma decimal all give nullopt.
  const Case cases[] = {
      {"5 kg/m³", 5.0}, {"0.25 kg", 0.25}, {"-3 a b", -3.0}, {"7", 7.0},       {"", std::nullopt},
      {" 5 kg", std::nullopt}, {"kg", std::nullopt}, {"5kg", std::nullopt}, {"1,5 kg", std::nullopt},
  };
  const CustomMeasurementFormatter formatter;
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(formatter.value(text), value);
  }
}

// Decodes its record through CustomMeasurementFormatter's creation from a coder.
const Foundation::NSCodingClass& decodingThroughCustomFormatter() {
  // The class name and ancestry are the platform formatter's, so an archive written from
  // NSMeasurementFormatter matches this entry. The factory then routes it to fromCoder.
  static const Foundation::NSCodingClass decoding{
      "NSMeasurementFormatter", {"NSMeasurementFormatter", "NSFormatter", "NSObject"},
      [](Foundation::NSCoder& coder) -> std::shared_ptr<const Foundation::NSSecureCoding> {
        return CustomMeasurementFormatter::fromCoder(coder);
      }};
  return decoding;
}

std::shared_ptr<const CustomMeasurementFormatter> decodedThroughCustomFormatter(const Foundation::Data& data) {
  return Foundation::NSKeyedUnarchiver::unarchivedObjectOfClass<CustomMeasurementFormatter>(
      decodingThroughCustomFormatter(), data);
}

// The archived formatter has only its unit style changed. The decoded one keeps that style, with
// options none, the current locale and no significant digits, so none of the creation presentation
// is applied.
TEST(CustomMeasurementFormatterTest, FromCoderIsThePlatformCreationWithoutThePresentation) {
  NSMeasurementFormatter archived;
  archived.setUnitStyle(NSMeasurementFormatter::UnitStyle::long_);
  const auto decoded = decodedThroughCustomFormatter(Foundation::NSKeyedArchiver::archivedDataWithRootObject(archived, true));
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->unitStyle(), NSMeasurementFormatter::UnitStyle::long_);
  EXPECT_EQ(decoded->unitOptions(), NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(decoded->locale(), Foundation::Locale::current());
  EXPECT_FALSE(decoded->numberFormatter().usesSignificantDigits());
}

// A record with unit options the platform does not have.
struct ForeignOptions final : Foundation::NSSecureCoding {
  const Foundation::NSCodingClass& classForKeyedArchiver() const override {
    return NSMeasurementFormatter::codingClass();
  }
  // Writes 64 under the platform's unit-options key. The platform decoding rejects that value.
  void encodeWithCoder(Foundation::NSCoder& coder) const override { coder.encodeInt64(64, "NS.unitOptions"); }
};

TEST(CustomMeasurementFormatterTest, FromCoderGivesNoFormatterWhereThePlatformRefusesTheRecord) {
  const auto data = Foundation::NSKeyedArchiver::archivedDataWithRootObject(ForeignOptions(), true);
  // fromCoder passes on the platform's refusal as a null result rather than a formatter.
  EXPECT_EQ(decodedThroughCustomFormatter(data), nullptr);
}

}  // namespace
