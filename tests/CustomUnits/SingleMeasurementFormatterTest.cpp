/*
 * Runs every single-value measurement formatter through the same creation checks: default
 * settings, the digits constructor where one exists, and refused creation from a coder. It then
 * checks particular writing rules. The molarity formatter takes a full initialiser and parses
 * text. Mass-rate and length formatters keep the unit they are given. The mass formatter behaves
 * differently when called directly than through a reference to the platform formatter.
 */
#include "CustomUnits/SingleMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "CustomUnits/ElectricChargeMeasurementFormatter.hpp"
#include "CustomUnits/ElectricCurrentMeasurementFormatter.hpp"
#include "CustomUnits/ElectricPotentialMeasurementFormatter.hpp"
#include "CustomUnits/EnergyMeasurementFormatter.hpp"
#include "CustomUnits/LengthMeasurementFormatter.hpp"
#include "CustomUnits/MassMeasurementFormatter.hpp"
#include "CustomUnits/MassRateMeasurementFormatter.hpp"
#include "CustomUnits/MolarEnergyMeasurementFormatter.hpp"
#include "CustomUnits/MolarSusceptibilityMeasurementFormatter.hpp"
#include "CustomUnits/MolarityMeasurementFormatter.hpp"
#include "CustomUnits/NSUnitLength.hpp"
#include "CustomUnits/NumberDensityMeasurementFormatter.hpp"
#include "CustomUnits/RadiationDoseMeasurementFormatter.hpp"
#include "CustomUnits/RadiusMeasurementFormatter.hpp"
#include "CustomUnits/RateMeasurementFormatter.hpp"
#include "CustomUnits/ResistivityMeasurementFormatter.hpp"
#include "CustomUnits/SpeedMeasurementFormatter.hpp"
#include "CustomUnits/TimeMeasurementFormatter.hpp"
#include "CustomUnits/UnitMassRate.hpp"
#include "FormatterCases.hpp"
#include "Platform/Foundation/NSKeyedArchiver.hpp"

namespace {

using namespace CustomUnits;

// Creation settings, the digits initialiser, and the refused archive creation of one class.
template <class Formatter>
void expectFrame(const char* name, int defaultDigits, bool hasDigitsInitialiser = true) {
  // The trace label names the formatter class in any failure, since all classes share this one
  // helper.
  SCOPED_TRACE(name);
  const Formatter formatter;
  fixtures::expectFrameSettings(formatter, defaultDigits);
  // Decided at compile time. A class without an int constructor passes only if its call site
  // passed false, so the third argument has to agree with the class's constructors.
  if constexpr (std::is_constructible_v<Formatter, int>) {
    const Formatter four(4);
    fixtures::expectFrameSettings(four, 4);
  } else {
    EXPECT_FALSE(hasDigitsInitialiser);
  }
  // A freshly made archiver holding no values. Every class must answer nullptr rather than build
  // itself from it.
  Foundation::NSKeyedArchiver coder;
  EXPECT_EQ(Formatter::fromCoder(coder), nullptr);
}

// The second argument is each class's own default digit count; the energy and molar energy
// formatters are the ones declared without a digits constructor.
TEST(SingleMeasurementFormatterTest, EveryFormatterSetsThePresentationWithItsOwnDigits) {
  expectFrame<ElectricChargeMeasurementFormatter>("charge", 1);
  expectFrame<ElectricCurrentMeasurementFormatter>("current", 1);
  expectFrame<ElectricPotentialMeasurementFormatter>("potential", 2);
  expectFrame<MassMeasurementFormatter>("mass", 2);
  expectFrame<MassRateMeasurementFormatter>("mass rate", 2);
  expectFrame<LengthMeasurementFormatter>("length", 2);
  expectFrame<EnergyMeasurementFormatter>("energy", 2, false);
  expectFrame<MolarEnergyMeasurementFormatter>("molar energy", 2, false);
  expectFrame<MolarSusceptibilityMeasurementFormatter>("molar susceptibility", 1);
  expectFrame<MolarityMeasurementFormatter>("molarity", 1);
  expectFrame<NumberDensityMeasurementFormatter>("number density", 2);
  expectFrame<RateMeasurementFormatter>("rate", 2);
  expectFrame<RadiationDoseMeasurementFormatter>("dose", 2);
  expectFrame<RadiusMeasurementFormatter>("radius", 2);
  expectFrame<ResistivityMeasurementFormatter>("resistivity", 1);
  expectFrame<SpeedMeasurementFormatter>("speed", 2);
  expectFrame<TimeMeasurementFormatter>("time", 2);
}

// Digits, unit style and unit options are all taken from the constructor. The resulting formatter
// can still parse a molarity text, so "0.5 M" reads back as 0.5.
TEST(SingleMeasurementFormatterTest, FormattersOnTheCustomBaseTakeItsInitialiserAfterTheirOwnCreation) {
  const MolarityMeasurementFormatter formatter(3, Foundation::NSMeasurementFormatter::UnitStyle::medium,
                                               Foundation::NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(formatter.numberFormatter().maximumSignificantDigits(), 3);
  EXPECT_EQ(formatter.unitStyle(), Foundation::NSMeasurementFormatter::UnitStyle::medium);
  EXPECT_EQ(formatter.unitOptions(), Foundation::NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(formatter.value("0.5 M"), 0.5);
}

// 1234 kg/s rounded to the default two significant digits gives 1200 kg/s, kept in kg/s. The
// length formatter likewise keeps kilometres (0.000123 km to 0.00012km) and Jupiter radii (2.25 to
// 2.2 RJ).
TEST(SingleMeasurementFormatterTest, MassRateAndLengthWriteInThePassedUnit) {
  const MassRateMeasurementFormatter rates;
  EXPECT_EQ(rates.string(Foundation::Measurement<UnitMassRate>(1234, UnitMassRate::kilogramsPerSecond())),
            "1200 kg/s");
  const LengthMeasurementFormatter lengths;
  EXPECT_EQ(lengths.string(Foundation::Measurement<Foundation::NSUnitLength>(0.000123, NSUnitLength::kilometers())),
            "0.00012km");
  EXPECT_EQ(lengths.string(Foundation::Measurement<Foundation::NSUnitLength>(2.25, NSUnitLength::jupiterRadius())),
            "2.2 RJ");
}

// A length given to the mass formatter is written unchanged as "5m".
TEST(SingleMeasurementFormatterTest, OtherUnitTypesAndPlatformReferencesReachThePlatformWriting) {
  MassMeasurementFormatter mass;
  // A length through the mass formatter, and a mass through a reference to the platform formatter.
  EXPECT_EQ(mass.string(Foundation::Measurement<Foundation::NSUnitLength>(5, NSUnitLength::meters())), "5m");
  // Called through a platform-formatter reference, half a kilogram stays "0.5kg". Called on the
  // mass formatter itself, its own overload rewrites the same value as "500g", so the two calls
  // reach different code.
  const Foundation::NSMeasurementFormatter& platform = mass;
  EXPECT_EQ(platform.string(Foundation::Measurement<Foundation::NSUnitMass>(0.5, Foundation::NSUnitMass::kilograms())),
            "0.5kg");
  EXPECT_EQ(mass.string(Foundation::Measurement<Foundation::NSUnitMass>(0.5, Foundation::NSUnitMass::kilograms())),
            "500g");
}

}  // namespace
