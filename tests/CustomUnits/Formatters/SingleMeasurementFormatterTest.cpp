/*
 * Checks every per-quantity formatter through one template. Each must carry the shared
 * presentation with its own default digits, take a digits initialiser where one exists, and return
 * null from fromCoder on a coder holding no record. Further checks cover the custom base's
 * initialiser on a subclass, writing in the passed unit, and calls that reach the platform
 * formatter's writing instead.
 */
#include "CustomUnits/Formatters/SingleMeasurementFormatter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "CustomUnits/Dimensions/NSUnitLength.hpp"
#include "CustomUnits/Dimensions/UnitMassRate.hpp"
#include "CustomUnits/Formatters/ElectricChargeMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/ElectricCurrentMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/ElectricPotentialMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/EnergyMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/LengthMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/MassMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/MassRateMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/MolarEnergyMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/MolarSusceptibilityMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/MolarityMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/NumberDensityMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/RadiationDoseMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/RadiusMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/RateMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/ResistivityMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/SpeedMeasurementFormatter.hpp"
#include "CustomUnits/Formatters/TimeMeasurementFormatter.hpp"
#include "FormatterCases.hpp"
#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"

namespace {

using namespace CustomUnits;

// Creation settings, the digits initialiser, and the refused archive creation of one class.
template <class Formatter>
void expectFrame(const char* name, int defaultDigits, bool hasDigitsInitialiser = true) {
  SCOPED_TRACE(name);
  const Formatter formatter;
  fixtures::expectFrameSettings(formatter, defaultDigits);
  // A type without an int constructor has its check compiled away. The caller must then have
  // passed false, so this list and the constructors stay in step.
  if constexpr (std::is_constructible_v<Formatter, int>) {
    const Formatter four(4);
    fixtures::expectFrameSettings(four, 4);
  } else {
    EXPECT_FALSE(hasDigitsInitialiser);
  }
  // The archiver is fresh and has nothing encoded, so no formatter can be built from it.
  Foundation::NSKeyedArchiver coder;
  EXPECT_EQ(Formatter::fromCoder(coder), nullptr);
}

// The default significant digits are one for charge, current, molar susceptibility, molarity and
// resistivity, and two for the rest.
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

TEST(SingleMeasurementFormatterTest, FormattersOnTheCustomBaseTakeItsInitialiserAfterTheirOwnCreation) {
  // The base's three-argument initialiser overrides the subclass's presentation, and the subclass
  // still inherits value() parsing.
  const MolarityMeasurementFormatter formatter(3, Foundation::NSMeasurementFormatter::UnitStyle::medium,
                                               Foundation::NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(formatter.numberFormatter().maximumSignificantDigits(), 3);
  EXPECT_EQ(formatter.unitStyle(), Foundation::NSMeasurementFormatter::UnitStyle::medium);
  EXPECT_EQ(formatter.unitOptions(), Foundation::NSMeasurementFormatter::UnitOptions::none);
  EXPECT_EQ(formatter.value("0.5 M"), 0.5);
}

TEST(SingleMeasurementFormatterTest, MassRateAndLengthWriteInThePassedUnit) {
  const MassRateMeasurementFormatter rates;
  // At two significant digits, 1234 kg/s becomes 1200 and 0.000123 km becomes 0.00012 in
  // kilometres. 2.25 RJ comes out as 2.2 in the passed unit.
  EXPECT_EQ(rates.string(Foundation::Measurement<UnitMassRate>(1234, UnitMassRate::kilogramsPerSecond())),
            "1200 kg/s");
  const LengthMeasurementFormatter lengths;
  EXPECT_EQ(lengths.string(Foundation::Measurement<Foundation::NSUnitLength>(0.000123, NSUnitLength::kilometers())),
            "0.00012km");
  EXPECT_EQ(lengths.string(Foundation::Measurement<Foundation::NSUnitLength>(2.25, NSUnitLength::jupiterRadius())),
            "2.2 RJ");
}

TEST(SingleMeasurementFormatterTest, OtherUnitTypesAndPlatformReferencesReachThePlatformWriting) {
  MassMeasurementFormatter mass;
  // A length through the mass formatter, and a mass through a reference to the platform formatter.
  EXPECT_EQ(mass.string(Foundation::Measurement<Foundation::NSUnitLength>(5, NSUnitLength::meters())), "5m");
  // Called through the platform type, 0.5 kg is written as 0.5kg. Called on the mass formatter,
  // the same value goes through its banding and becomes 500g.
  const Foundation::NSMeasurementFormatter& platform = mass;
  EXPECT_EQ(platform.string(Foundation::Measurement<Foundation::NSUnitMass>(0.5, Foundation::NSUnitMass::kilograms())),
            "0.5kg");
  EXPECT_EQ(mass.string(Foundation::Measurement<Foundation::NSUnitMass>(0.5, Foundation::NSUnitMass::kilograms())),
            "500g");
}

}  // namespace
