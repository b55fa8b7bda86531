// The fifteen extra dimensions and the extra units on the platform's classes.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "CustomUnits/Dimensions/NSUnitDuration.hpp"
#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"
#include "CustomUnits/Dimensions/NSUnitElectricCurrent.hpp"
#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"
#include "CustomUnits/Dimensions/NSUnitLength.hpp"
#include "CustomUnits/Dimensions/NSUnitMass.hpp"
#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"
#include "CustomUnits/Dimensions/UnitDensity.hpp"
#include "CustomUnits/Dimensions/UnitElectricalConductivity.hpp"
#include "CustomUnits/Dimensions/UnitElectricalResistivity.hpp"
#include "CustomUnits/Dimensions/UnitEnergyDensity.hpp"
#include "CustomUnits/Dimensions/UnitHeatCapacity.hpp"
#include "CustomUnits/Dimensions/UnitMassFlux.hpp"
#include "CustomUnits/Dimensions/UnitMassRate.hpp"
#include "CustomUnits/Dimensions/UnitMolarConcentration.hpp"
#include "CustomUnits/Dimensions/UnitMolarEnergy.hpp"
#include "CustomUnits/Dimensions/UnitMolarHeatCapacity.hpp"
#include "CustomUnits/Dimensions/UnitMolarMagneticSusceptibility.hpp"
#include "CustomUnits/Dimensions/UnitNumber.hpp"
#include "CustomUnits/Dimensions/UnitNumberDensity.hpp"
#include "CustomUnits/Dimensions/UnitRadiationDose.hpp"
#include "CustomUnits/Dimensions/UnitRate.hpp"
#include "Platform/Foundation/Archiving/NSKeyedArchiver.hpp"
#include "Platform/Foundation/Archiving/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitTemperature.hpp"

namespace {

using namespace CustomUnits;
using Foundation::Measurement;
using Foundation::NSDimension;

// Dereferences both shared pointers and hands the units to Foundation::detail::convert, so neither
// pointer may be null.
double convert(double value, const std::shared_ptr<const NSDimension>& from,
               const std::shared_ptr<const NSDimension>& to) {
  return Foundation::detail::convert(value, *from, *to);
}

// The reference form of dynamic_cast throws std::bad_cast when the converter is not linear, so a
// wrong converter fails the calling test with an exception rather than a crash.
double coefficient(const std::shared_ptr<const NSDimension>& unit) {
  return dynamic_cast<const Foundation::NSUnitConverterLinear&>(unit->converter()).coefficient();
}

// Every unit the module adds, with its symbol and its coefficient to the base unit of its class.
struct UnitRow {
  // Returns a raw pointer so that the table can be constexpr; the unit object itself is made only
  // when this is called.
  const NSDimension* (*unit)();
  const char* symbol;
  // Expected factor from one of this unit to the base unit of its class, compared bit for bit.
  double coefficient;
};

// Adapts a static accessor that returns a shared pointer into a plain function pointer that
// returns a raw one. The shared pointer is gone once this returns, so the raw pointer stays usable
// only while the accessor keeps its unit alive.
template <auto member>
const NSDimension* read() {
  return member().get();
}

// Holds function pointers rather than units, so no unit is created until a test calls row.unit().
// The race test below depends on that.
constexpr UnitRow everyUnit[] = {
    {read<&UnitDensity::kilogramsPerMeterCubed>, "kg/m³", 1},
    {read<&UnitDensity::gramsPerCentimeterCubed>, "g/cm³", 1000},
    {read<&UnitElectricalConductivity::siemensPerMeter>, "S∙m", 1},
    {read<&UnitElectricalResistivity::ohmsPerMeter>, "Ω∙m", 1},
    {read<&UnitElectricalResistivity::nanoohmsPerMeter>, "nΩ∙m", 1e-9},
    {read<&UnitElectricalResistivity::microohmsPerMeter>, "µΩ∙m", 1e-6},
    {read<&UnitElectricalResistivity::miliohmsPerMeter>, "mΩ∙m", 0.001},
    {read<&UnitElectricalResistivity::kiloohmsPerMeter>, "kΩ∙m", 1000},
    {read<&UnitElectricalResistivity::megaohmsPerMeter>, "MΩ∙m", 1e6},
    {read<&UnitElectricalResistivity::gigaohmsPerMeter>, "GΩ∙m", 1e9},
    {read<&UnitEnergyDensity::joulesPerMeterSquared>, "J/m²", 1},
    {read<&UnitEnergyDensity::electronVoltsPerMeterSqared>, "eV/m²", 1.6021766208e-19},
    {read<&UnitHeatCapacity::joulesPerKilogramKelvin>, "J/kg∙K", 1},
    {read<&UnitHeatCapacity::kilojoulesPerKilogramKelvin>, "kJ/kg∙K", 1000},
    {read<&UnitMassFlux::kilogramsPerMeterSquaredSecond>, "kg/m²s", 1},
    {read<&UnitMassRate::kilogramsPerSecond>, "kg/s", 1},
    {read<&UnitMolarConcentration::molar>, "M", 1},
    {read<&UnitMolarConcentration::milliMolar>, "mM", 0.001},
    {read<&UnitMolarEnergy::joulesPerMol>, "J/mol", 1},
    {read<&UnitMolarEnergy::kilojoulesPerMol>, "kJ/mol", 1000},
    {read<&UnitMolarEnergy::electronVolts>, "eV", 96485},
    {read<&UnitMolarHeatCapacity::joulesPerMolKelvin>, "J/mol∙K", 1},
    {read<&UnitMolarHeatCapacity::kilojoulesPerMolKelvin>, "kJ/mol∙K", 1000},
    {read<&UnitMolarMagneticSusceptibility::cubicmetersPerMole>, "m³/mol", 1},
    {read<&UnitMolarMagneticSusceptibility::cubiccentimetersPerMole>, "cm³/mol", 1e-6},
    {read<&UnitNumber::none>, "", 1},
    {read<&UnitNumberDensity::perMeterCubed>, "m⁻³", 1},
    {read<&UnitNumberDensity::perCentimeterCubed>, "cm⁻³", 1e6},
    {read<&UnitNumberDensity::perKilometerCubed>, "km⁻³", 1e-9},
    {read<&UnitRadiationDose::grays>, "Gy", 1},
    {read<&UnitRadiationDose::rads>, "rad", 0.01},
    {read<&UnitRadiationDose::kilorads>, "krad", 10},
    {read<&UnitRadiationDose::megarads>, "Mrad", 10000},
    {read<&UnitRate::perSeconds>, "s⁻¹", 1},
    {read<&UnitRate::perMinutes>, "min⁻¹", 1.0 / 60},
    {read<&UnitRate::perHours>, "h⁻¹", 1.0 / 3600},
    {read<&UnitRate::perDays>, "d⁻¹", 1.0 / 86400},
    // The extra units on the platform's classes, to that class's base unit.
    {read<&NSUnitDuration::days>, "d", 86400},
    {read<&NSUnitDuration::Milliseconds>, "ms", 0.001},
    {read<&NSUnitDuration::Microseconds>, "µs", 1e-6},
    {read<&NSUnitDuration::Nanoseconds>, "ns", 1e-9},
    {read<&NSUnitElectricCharge::microcoulombs>, "µC", 1e-6},
    {read<&NSUnitElectricCharge::nanocoulombs>, "nC", 1e-9},
    {read<&NSUnitElectricCharge::picocoulombs>, "pC", 1e-12},
    {read<&NSUnitElectricCharge::femtocoulombs>, "fC", 1e-15},
    {read<&NSUnitElectricCurrent::nanoamperes>, "nA", 1e-9},
    {read<&NSUnitElectricCurrent::picoamperes>, "pA", 1e-12},
    {read<&NSUnitEnergy::milliWattHours>, "mWh", 3.6},
    {read<&NSUnitEnergy::wattHours>, "Wh", 3600},
    {read<&NSUnitEnergy::electronVolts>, "eV", 1.6021766208e-19},
    {read<&NSUnitEnergy::kiloelectronVolts>, "keV", 1.6021766208e-16},
    {read<&NSUnitEnergy::megaelectronVolts>, "MeV", 1.6021766208e-13},
    {read<&NSUnitEnergy::gigaelectronVolts>, "GeV", 1.6021766208e-10},
    {read<&NSUnitEnergy::teraelectronVolts>, "TeV", 1.6021766208e-7},
    {read<&NSUnitEnergy::gigajoules>, "GJ", 1e9},
    {read<&NSUnitEnergy::megajoules>, "MJ", 1e6},
    {read<&NSUnitEnergy::millijoules>, "mJ", 0.001},
    {read<&NSUnitEnergy::microjoules>, "µJ", 1e-6},
    {read<&NSUnitEnergy::nanojoules>, "nJ", 1e-9},
    {read<&NSUnitLength::saturnRadius>, "RS", 66330000},
    {read<&NSUnitLength::jupiterRadius>, "RJ", 71398000},
    {read<&NSUnitMass::femtograms>, "fg", 1e-18},
    {read<&NSUnitSpeed::kilometersPerSecond>, "km/s", 1000},
};

TEST(DimensionsTest, EveryUnitHasItsSymbolAndExactlyItsCoefficient) {
  for (const auto& row : everyUnit) {
    SCOPED_TRACE(row.symbol);
    const NSDimension& unit = *row.unit();
    EXPECT_EQ(unit.symbol(), row.symbol);
    // The pointer form of dynamic_cast yields null for a non-linear converter. ASSERT_NE then ends
    // the whole test, not just this row.
    const auto* linear = dynamic_cast<const Foundation::NSUnitConverterLinear*>(&unit.converter());
    ASSERT_NE(linear, nullptr);
    // Bit for bit: a neighbouring double would pass a tolerant comparison.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(linear->coefficient()), std::bit_cast<std::uint64_t>(row.coefficient))
        << linear->coefficient() << " is not " << row.coefficient;
    // The offset must be exactly +0.0: -0.0 has another bit pattern and would fail here.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(linear->constant()), std::bit_cast<std::uint64_t>(0.0));
  }
}

// The shared pointers keep both units alive for the length of the case table.
struct Conversion {
  const char* name;
  double value;
  std::shared_ptr<const NSDimension> from;
  std::shared_ptr<const NSDimension> to;
  double expected;
};

// Each conversion multiplies by the source coefficient and divides by the target's. For min⁻¹ to
// s⁻¹, 30 × (1/60) = 0.5, then 0.5 / 1 = 0.5. For eV to kJ/mol, 1 × 96485 / 1000 = 96.485.
TEST(DimensionsTest, ConvertsWithinEachDimension) {
  const Conversion cases[] = {
      {"g/cm³ -> kg/m³", 2, UnitDensity::gramsPerCentimeterCubed(), UnitDensity::kilogramsPerMeterCubed(), 2000},
      {"kg/m³ -> g/cm³", 1, UnitDensity::kilogramsPerMeterCubed(), UnitDensity::gramsPerCentimeterCubed(), 0.001},
      {"krad -> Gy", 1, UnitRadiationDose::kilorads(), UnitRadiationDose::grays(), 10},
      {"Mrad -> rad", 1, UnitRadiationDose::megarads(), UnitRadiationDose::rads(), 1e6},
      {"Gy -> rad", 1, UnitRadiationDose::grays(), UnitRadiationDose::rads(), 100},
      {"min⁻¹ -> s⁻¹", 30, UnitRate::perMinutes(), UnitRate::perSeconds(), 0.5},
      {"s⁻¹ -> d⁻¹", 1, UnitRate::perSeconds(), UnitRate::perDays(), 86400},
      {"eV/m² -> J/m²", 1, UnitEnergyDensity::electronVoltsPerMeterSqared(), UnitEnergyDensity::joulesPerMeterSquared(),
       1.6021766208e-19},
      {"eV -> kJ/mol", 1, UnitMolarEnergy::electronVolts(), UnitMolarEnergy::kilojoulesPerMol(), 96.485},
      {"cm⁻³ -> m⁻³", 1, UnitNumberDensity::perCentimeterCubed(), UnitNumberDensity::perMeterCubed(), 1e6},
      {"km⁻³ -> m⁻³", 1, UnitNumberDensity::perKilometerCubed(), UnitNumberDensity::perMeterCubed(), 1e-9},
      {"mΩ∙m -> Ω∙m", 1, UnitElectricalResistivity::miliohmsPerMeter(), UnitElectricalResistivity::ohmsPerMeter(),
       0.001},
      {"Ω∙m -> kΩ∙m", 2500, UnitElectricalResistivity::ohmsPerMeter(), UnitElectricalResistivity::kiloohmsPerMeter(),
       2.5},
      {"nΩ∙m -> µΩ∙m", 1500, UnitElectricalResistivity::nanoohmsPerMeter(),
       UnitElectricalResistivity::microohmsPerMeter(), 1.5},
      {"GΩ∙m -> MΩ∙m", 1, UnitElectricalResistivity::gigaohmsPerMeter(), UnitElectricalResistivity::megaohmsPerMeter(),
       1000},
      {"kJ/kg∙K -> J/kg∙K", 4.2, UnitHeatCapacity::kilojoulesPerKilogramKelvin(),
       UnitHeatCapacity::joulesPerKilogramKelvin(), 4200},
      {"kJ/mol∙K -> J/mol∙K", 1, UnitMolarHeatCapacity::kilojoulesPerMolKelvin(),
       UnitMolarHeatCapacity::joulesPerMolKelvin(), 1000},
      {"m³/mol -> cm³/mol", 2, UnitMolarMagneticSusceptibility::cubicmetersPerMole(),
       UnitMolarMagneticSusceptibility::cubiccentimetersPerMole(), 2e6},
      {"mM -> M", 250, UnitMolarConcentration::milliMolar(), UnitMolarConcentration::molar(), 0.25},
      // The extra units on the platform's classes, against its own units.
      {"d -> hr", 1.5, NSUnitDuration::days(), NSUnitDuration::hours(), 36},
      {"Milliseconds -> s", 250, NSUnitDuration::Milliseconds(), NSUnitDuration::seconds(), 0.25},
      {"Nanoseconds -> Microseconds", 1500, NSUnitDuration::Nanoseconds(), NSUnitDuration::Microseconds(), 1.5},
      {"Wh -> mWh", 1, NSUnitEnergy::wattHours(), NSUnitEnergy::milliWattHours(), 1000},
      {"Wh -> J", 1, NSUnitEnergy::wattHours(), NSUnitEnergy::joules(), 3600},
      {"GJ -> MJ", 1, NSUnitEnergy::gigajoules(), NSUnitEnergy::megajoules(), 1000},
      {"mJ -> nJ", 1, NSUnitEnergy::millijoules(), NSUnitEnergy::nanojoules(), 1e6},
      {"µJ -> J", 3, NSUnitEnergy::microjoules(), NSUnitEnergy::joules(), 3e-6},
      {"RJ -> km", 1, NSUnitLength::jupiterRadius(), NSUnitLength::kilometers(), 71398},
      {"RS -> km", 1, NSUnitLength::saturnRadius(), NSUnitLength::kilometers(), 66330},
      {"fg -> g", 1, NSUnitMass::femtograms(), NSUnitMass::grams(), 1e-15},
      {"fC -> pC", 1, NSUnitElectricCharge::femtocoulombs(), NSUnitElectricCharge::picocoulombs(), 0.001},
      {"µC -> nC", 1, NSUnitElectricCharge::microcoulombs(), NSUnitElectricCharge::nanocoulombs(), 1000},
      {"µC -> C", 5, NSUnitElectricCharge::microcoulombs(), NSUnitElectricCharge::coulombs(), 5e-6},
      {"pA -> nA", 1, NSUnitElectricCurrent::picoamperes(), NSUnitElectricCurrent::nanoamperes(), 0.001},
      {"nA -> mA", 1, NSUnitElectricCurrent::nanoamperes(), NSUnitElectricCurrent::milliamperes(), 1e-6},
      {"km/s -> m/s", 1, NSUnitSpeed::kilometersPerSecond(), NSUnitSpeed::metersPerSecond(), 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which the multiply-then-divide
    // rounding needs. An example is 1500 nΩ∙m: 1500 × 1e-9 / 1e-6 is 1.5 only to within rounding.
    EXPECT_DOUBLE_EQ(convert(c.value, c.from, c.to), c.expected);
  }
}

TEST(DimensionsTest, ElectronVoltMultiplesAreTheirOwnDecimals) {
  // Each coefficient must equal its own decimal literal, parsed on its own.
  EXPECT_EQ(coefficient(NSUnitEnergy::electronVolts()), 1.6021766208e-19);
  EXPECT_EQ(coefficient(NSUnitEnergy::kiloelectronVolts()), 1.6021766208e-16);
  EXPECT_EQ(coefficient(NSUnitEnergy::megaelectronVolts()), 1.6021766208e-13);
  EXPECT_EQ(coefficient(NSUnitEnergy::gigaelectronVolts()), 1.6021766208e-10);
  EXPECT_EQ(coefficient(NSUnitEnergy::teraelectronVolts()), 1.6021766208e-7);
  // Not the product in double arithmetic, which is a neighbouring double.
  EXPECT_NE(coefficient(NSUnitEnergy::kiloelectronVolts()), 1.6021766208e-19 * 1000);

  // The ratio of the two coefficients is only close to 1000, so this uses the tolerant comparison.
  EXPECT_DOUBLE_EQ(convert(1, NSUnitEnergy::kiloelectronVolts(), NSUnitEnergy::electronVolts()), 1000);
  // 1 / 1.6021766208e-19 ≈ 6.2415e18. A tolerance of 1e12 is a relative error of about 1.6e-7.
  EXPECT_NEAR(convert(1, NSUnitEnergy::joules(), NSUnitEnergy::electronVolts()), 6.241509e18, 1e12);
  EXPECT_EQ(coefficient(UnitEnergyDensity::electronVoltsPerMeterSqared()), 1.6021766208e-19);
  // The same symbol as the energy unit, but a molar quantity.
  EXPECT_EQ(UnitMolarEnergy::electronVolts()->symbol(), NSUnitEnergy::electronVolts()->symbol());
  // The two units are of different classes, so a shared symbol does not make them convertible.
  EXPECT_FALSE(UnitMolarEnergy::electronVolts()->isSameDimension(*NSUnitEnergy::electronVolts()));
}

TEST(DimensionsTest, RateQuotientsAreTheNearestDoubles) {
  // EXPECT_EQ demands the correctly rounded quotient, not a decimal approximation such as
  // 0.0166667.
  EXPECT_EQ(coefficient(UnitRate::perMinutes()), 1.0 / 60);
  EXPECT_EQ(coefficient(UnitRate::perHours()), 1.0 / 3600);
  EXPECT_EQ(coefficient(UnitRate::perDays()), 1.0 / 86400);
}

TEST(DimensionsTest, SymbolsUseTheIntendedCodePoints) {
  // Bullet operator, Greek capital omega, micro sign, superscripts; never the look-alikes.
  EXPECT_EQ(UnitElectricalResistivity::microohmsPerMeter()->symbol(), "\u00B5\u03A9\u2219m");
  EXPECT_EQ(UnitElectricalConductivity::siemensPerMeter()->symbol(), "S\u2219m");
  EXPECT_EQ(UnitMolarHeatCapacity::kilojoulesPerMolKelvin()->symbol(), "kJ/mol\u2219K");
  EXPECT_EQ(UnitNumberDensity::perCentimeterCubed()->symbol(), "cm\u207B\u00B3");
  EXPECT_EQ(UnitRate::perMinutes()->symbol(), "min\u207B\u00B9");
  EXPECT_EQ(UnitMassFlux::kilogramsPerMeterSquaredSecond()->symbol(), "kg/m\u00B2s");
  EXPECT_EQ(NSUnitDuration::Microseconds()->symbol(), "\u00B5s");
  EXPECT_EQ(NSUnitEnergy::microjoules()->symbol(), "\u00B5J");
  // The empty symbol is kept as is, both on the unit and once it is wrapped in a Measurement.
  EXPECT_EQ(UnitNumber::none()->symbol(), "");
  EXPECT_EQ(Measurement<UnitNumber>(3, UnitNumber::none()).unit()->symbol(), "");
}

TEST(DimensionsTest, BaseUnitsAreTheSharedFirstMembers) {
  // Equal shared pointers mean one object: an accessor builds its unit once and then returns it
  // every time.
  EXPECT_EQ(UnitDensity::gramsPerCentimeterCubed(), UnitDensity::gramsPerCentimeterCubed());
  // baseUnit returns the same object as the first member, not a separate unit with coefficient 1.
  EXPECT_EQ(UnitRate::baseUnit(), UnitRate::perSeconds());
  EXPECT_EQ(UnitMassRate::baseUnit(), UnitMassRate::kilogramsPerSecond());
  EXPECT_EQ(NSUnitSpeed::kilometersPerSecond(), NSUnitSpeed::kilometersPerSecond());
  EXPECT_EQ(coefficient(UnitMolarMagneticSusceptibility::baseUnit()), 1);
}

TEST(DimensionsTest, ExtraUnitsAreInstancesOfThePlatformClass) {
  // Not of a subclass: the platform's conversions and formatting treat them as its own class.
  const auto& days = *NSUnitDuration::days();
  const auto& saturnRadius = *NSUnitLength::saturnRadius();
  // typeid of a dereferenced polymorphic reference gives the dynamic type. An exact match
  // therefore rules out any subclass.
  EXPECT_EQ(typeid(days), typeid(Foundation::NSUnitDuration));
  EXPECT_EQ(typeid(saturnRadius), typeid(Foundation::NSUnitLength));
  EXPECT_TRUE(NSUnitMass::femtograms()->isSameDimension(*Foundation::NSUnitMass::kilograms()));
  // They are custom units for the formatter, even where a predefined unit has the same symbol.
  EXPECT_EQ(NSUnitDuration::Milliseconds()->measureUnitIdentifier(), "");
  EXPECT_EQ(NSUnitDuration::milliseconds()->measureUnitIdentifier(), "millisecond");
  // Accessors that differ only in the case of their first letter return distinct objects.
  EXPECT_NE(NSUnitDuration::Milliseconds(), NSUnitDuration::milliseconds());
}

// Eight readers released at once on every unit of the table; the count of readers that got another
// object than the one the unit has afterwards.
int raceFirstReads() {
  // Each row gets eight fresh threads, so every unit sees eight first readers at once.
  constexpr std::size_t readerCount = 8;
  int mismatches = 0;
  for (const auto& row : everyUnit) {
    // One slot per reader. Only that reader writes its slot, and the main thread reads the slots
    // after the join.
    std::array<const NSDimension*, readerCount> seen{};
    std::atomic<bool> go = false;
    std::vector<std::thread> readers;
    for (auto& slot : seen) {
      readers.emplace_back([&slot, &go, &row] {
        // Readers spin until the release store below, so all of them call row.unit() as close
        // together as possible.
        while (!go.load(std::memory_order_acquire)) {
        }
        slot = row.unit();
      });
    }
    // The release store pairs with the acquire loads, which start every reader from the same
    // point.
    go.store(true, std::memory_order_release);
    // Joining before the check makes each reader's write to its slot visible to this thread.
    for (auto& reader : readers) {
      reader.join();
    }
    for (const auto* unit : seen) {
      // The object the accessor returns afterwards is the reference; any reader that saw another
      // object counts as one mismatch.
      if (unit != row.unit()) {
        std::fprintf(stderr, "%s: a racing reader got another object\n", row.symbol);
        ++mismatches;
      }
    }
  }
  return mismatches;
}

TEST(DimensionsTest, RacingFirstReadsGetOneObject) {
  // Earlier tests of this program have made most units already, so the readers race in a fresh copy of
  // the program, where every unit of the table is still unmade.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs this test in a newly started copy of the program, where no unit has
  // been made yet. std::_Exit ends that process at once with 0 only when no reader mismatched, and
  // the empty pattern accepts any stderr text.
  EXPECT_EXIT(std::_Exit(raceFirstReads() == 0 ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(DimensionsTest, ArchivedUnitsKeepClassSymbolAndCoefficient) {
  using Foundation::NSKeyedArchiver;
  using Foundation::NSKeyedUnarchiver;
  // Archives the rads unit and reads it back, allowing only UnitRadiationDose's coding class.
  const auto rads = NSKeyedUnarchiver::unarchivedObjectOfClass<UnitRadiationDose>(
      UnitRadiationDose::codingClass(), NSKeyedArchiver::archivedDataWithRootObject(*UnitRadiationDose::rads(), true));
  ASSERT_NE(rads, nullptr);
  EXPECT_EQ(rads->symbol(), "rad");
  EXPECT_EQ(coefficient(rads), 0.01);
  // The archived class name carries the module prefix. A reader looking for this class must use
  // this exact string.
  EXPECT_EQ(UnitRadiationDose::codingClass().className, "CustomUnits.UnitRadiationDose");

  // An extra unit on a platform class comes back as that class, with its exact coefficient.
  const auto keV = NSKeyedUnarchiver::unarchivedObjectOfClass<Foundation::NSUnitEnergy>(
      Foundation::NSUnitEnergy::codingClass(),
      NSKeyedArchiver::archivedDataWithRootObject(*NSUnitEnergy::kiloelectronVolts(), true));
  ASSERT_NE(keV, nullptr);
  EXPECT_EQ(keV->symbol(), "keV");
  EXPECT_EQ(coefficient(keV), 1.6021766208e-16);

  // Only the classes allowed: a dose is not a rate, and a unit of one extra dimension is not another.
  const auto dose = NSKeyedArchiver::archivedDataWithRootObject(*UnitRadiationDose::grays(), true);
  // The archive names a dose class, which is not in the allowed list, so decoding throws
  // NSCoderError instead of returning null.
  EXPECT_THROW((void)NSKeyedUnarchiver::unarchivedObjectOfClass<UnitRate>(UnitRate::codingClass(), dose),
               Foundation::NSCoderError);
  // Reading a record through init(coder:) directly.
  const Foundation::NSCodingClass viaFromCoder{
      "CustomUnits.UnitRadiationDose", {}, [](Foundation::NSCoder& coder) {
        return std::shared_ptr<const Foundation::NSSecureCoding>(UnitRadiationDose::fromCoder(coder));
      }};
  const Foundation::NSCodingClass* const allowed[] = {&viaFromCoder};
  // The decoder returns a base pointer. dynamic_pointer_cast yields null if the object is not a
  // UnitRadiationDose.
  const auto grays =
      std::dynamic_pointer_cast<const UnitRadiationDose>(NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, dose));
  ASSERT_NE(grays, nullptr);
  EXPECT_TRUE(grays->isEqual(*UnitRadiationDose::grays()));
}

// Decoding by the archived class: a unit allowed as its superclass is still a unit of its own dimension.
TEST(DimensionsTest, AUnitAllowedAsItsSuperclassComesBackAsItsOwnClass) {
  using Foundation::NSKeyedUnarchiver;
  const auto data = Foundation::NSKeyedArchiver::archivedDataWithRootObject(*UnitDensity::gramsPerCentimeterCubed(), true);
  // Allowing either superclass is enough. The object still comes back as the class recorded in the
  // archive.
  for (const Foundation::NSCodingClass* allowed : {&NSDimension::codingClass(), &Foundation::NSUnit::codingClass()}) {
    SCOPED_TRACE(allowed->className);
    const auto unit =
        std::dynamic_pointer_cast<const UnitDensity>(NSKeyedUnarchiver::unarchivedObjectOfClass<Foundation::NSUnit>(*allowed, data));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->symbol(), "g/cm³");
    // 2 g/cm³ × 1000 / 1 = 2000 kg/m³ exactly, so plain EXPECT_EQ holds here.
    EXPECT_EQ(Measurement<UnitDensity>(2, unit).converted(UnitDensity::kilogramsPerMeterCubed()).value, 2000);
  }
  // Not where neither it nor a superclass is allowed.
  EXPECT_THROW((void)NSKeyedUnarchiver::unarchivedObjectOfClass<Foundation::NSUnitMass>(
                   Foundation::NSUnitMass::codingClass(), data),
               Foundation::NSCoderError);
}

// Reads the whole file as bytes. If it cannot be opened, the failure is recorded and empty Data
// comes back, so the decode that follows fails as well.
Foundation::Data stored(const std::string& name) {
  // The file name is joined to the TESK_TEST_DATA prefix and the UnitArchive directory.
  std::ifstream file(std::string(TESK_TEST_DATA) + "/UnitArchive/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return Foundation::Data(std::istreambuf_iterator<char>(file), {});
}

// Archives in the platform's own layout, written by an independent writer.
TEST(DimensionsTest, ReadsArchivesInThePlatformLayout) {
  using Foundation::NSCodingClass;
  // The three classes the stored archives are allowed to decode to. Any other class in a file
  // makes the decode fail.
  const NSCodingClass* const allowed[] = {&Foundation::NSUnitLength::codingClass(), &UnitRate::codingClass(),
                                          &Foundation::NSUnitTemperature::codingClass()};
  const auto unarchived = [&](const std::string& name) {
    return std::dynamic_pointer_cast<const NSDimension>(
        Foundation::NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, stored(name)));
  };
  struct Case {
    const char* file;
    const std::type_info& type;
    std::string symbol;
    double coefficient;
  };
  // Celsius has coefficient 1. Its offset lives in the converter's constant, which the coefficient
  // helper does not read.
  for (const auto& c : {Case{"kilometers.bplist", typeid(Foundation::NSUnitLength), "km", 1000},
                        Case{"per-hours.bplist", typeid(UnitRate), "h⁻¹", 1.0 / 3600},
                        Case{"celsius.xml", typeid(Foundation::NSUnitTemperature), "°C", 1}}) {
    SCOPED_TRACE(c.file);
    const auto unit = unarchived(c.file);
    ASSERT_NE(unit, nullptr);
    const auto& object = *unit;
    EXPECT_EQ(typeid(object), c.type);
    EXPECT_EQ(unit->symbol(), c.symbol);
    EXPECT_EQ(coefficient(unit), c.coefficient);
  }
  // 25 × 1 + 273.15 = 298.15, so the decoded converter keeps its constant as well as its
  // coefficient.
  EXPECT_DOUBLE_EQ(unarchived("celsius.xml")->converter().baseUnitValueFromValue(25), 298.15);
  // An archive whose converter is a reciprocal one is rejected with NSCoderError.
  EXPECT_THROW((void)unarchived("reciprocal-converter.bplist"), Foundation::NSCoderError);
  // An archive without a coefficient decodes to nullptr rather than throwing.
  EXPECT_EQ(unarchived("no-coefficient.bplist"), nullptr);
}

}  // namespace
