#pragma once
// Short ways to make measurements of this library's units: for each unit type, a zero measurement in a
// fixed unit (the default constructor) and factories named after the unit of their value; the reference
// densities and the joules in one electron volt; and floatValue, a measurement's value in single precision.
//
//   Foundation::Measurement<UnitRate> none = CustomUnits::Measurement<UnitRate>();    // 0 s⁻¹
//   auto dose = CustomUnits::Measurement<UnitRadiationDose>::rads(250);               // 250 rad
//   dose.converted(UnitRadiationDose::grays()).value;                                 // 2.5
//   CustomUnits::Measurement<UnitDensity>::platinum();                                // 21400 kg/m³
//
// CustomUnits::Measurement<U> is a Foundation::Measurement<U> with no data of its own; it exists only for
// the unit types below. Its values pass wherever a Foundation::Measurement<U> is taken, but not the other
// way round: code inside namespace CustomUnits names parameters Foundation::Measurement<U>.

#include "CustomUnits/Dimensions/NSUnitDuration.hpp"
#include "CustomUnits/Dimensions/NSUnitElectricCharge.hpp"
#include "CustomUnits/Dimensions/NSUnitElectricCurrent.hpp"
#include "CustomUnits/Dimensions/NSUnitEnergy.hpp"
#include "CustomUnits/Dimensions/NSUnitLength.hpp"
#include "CustomUnits/Dimensions/NSUnitMass.hpp"
#include "CustomUnits/Dimensions/NSUnitSpeed.hpp"
#include "CustomUnits/Dimensions/UnitDensity.hpp"
#include "CustomUnits/Dimensions/UnitElectricalResistivity.hpp"
#include "CustomUnits/Dimensions/UnitEnergyDensity.hpp"
#include "CustomUnits/Dimensions/UnitMassFlux.hpp"
#include "CustomUnits/Dimensions/UnitMassRate.hpp"
#include "CustomUnits/Dimensions/UnitMolarConcentration.hpp"
#include "CustomUnits/Dimensions/UnitMolarHeatCapacity.hpp"
#include "CustomUnits/Dimensions/UnitMolarMagneticSusceptibility.hpp"
#include "CustomUnits/Dimensions/UnitNumber.hpp"
#include "CustomUnits/Dimensions/UnitNumberDensity.hpp"
#include "CustomUnits/Dimensions/UnitRadiationDose.hpp"
#include "CustomUnits/Dimensions/UnitRate.hpp"
#include "Platform/Foundation/Units/Measurement.hpp"
#include "Platform/Foundation/Units/NSUnitAngle.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"
#include "Platform/Foundation/Units/NSUnitPower.hpp"
#include "Platform/Foundation/Units/NSUnitPressure.hpp"
#include "Platform/Foundation/Units/NSUnitTemperature.hpp"

namespace CustomUnits {

// What every unit type's family shares: the zero measurement in `zeroUnit`, and `in<unit>(value)`, the
// value unchanged (no scaling, no rounding) in a shared unit.
template <class UnitType, auto zeroUnit>
struct MeasurementFamily : Foundation::Measurement<UnitType> {
  using Platform = Foundation::Measurement<UnitType>;

  MeasurementFamily() : Platform(0.0, zeroUnit()) {}

 protected:
  template <auto unit>
  [[nodiscard]] static Platform in(double value) {
    return Platform(value, unit());
  }
};

template <class UnitType>
struct Measurement;

template <>
struct Measurement<Foundation::NSUnitAngle>
    : MeasurementFamily<Foundation::NSUnitAngle, &Foundation::NSUnitAngle::degrees> {
  [[nodiscard]] static Platform degrees(double value) { return in<&Foundation::NSUnitAngle::degrees>(value); }
};

template <>
struct Measurement<UnitDensity> : MeasurementFamily<UnitDensity, &UnitDensity::kilogramsPerMeterCubed> {
  [[nodiscard]] static Platform kilogramsPerMeterCubed(double value) {
    return in<&UnitDensity::kilogramsPerMeterCubed>(value);
  }
  // Reference densities, made anew on each call: 3200 and 21400 kg/m³.
  [[nodiscard]] static Platform silicate() { return kilogramsPerMeterCubed(3200); }
  [[nodiscard]] static Platform platinum() { return kilogramsPerMeterCubed(21400); }
};

template <>
struct Measurement<Foundation::NSUnitDuration>
    : MeasurementFamily<Foundation::NSUnitDuration, &NSUnitDuration::seconds> {
  [[nodiscard]] static Platform seconds(double value) { return in<&NSUnitDuration::seconds>(value); }
  [[nodiscard]] static Platform minutes(double value) { return in<&NSUnitDuration::minutes>(value); }
  [[nodiscard]] static Platform hours(double value) { return in<&NSUnitDuration::hours>(value); }
  [[nodiscard]] static Platform days(double value) { return in<&NSUnitDuration::days>(value); }
};

template <>
struct Measurement<Foundation::NSUnitElectricCharge>
    : MeasurementFamily<Foundation::NSUnitElectricCharge, &NSUnitElectricCharge::coulombs> {
  [[nodiscard]] static Platform coulombs(double value) { return in<&NSUnitElectricCharge::coulombs>(value); }
};

template <>
struct Measurement<Foundation::NSUnitElectricCurrent>
    : MeasurementFamily<Foundation::NSUnitElectricCurrent, &NSUnitElectricCurrent::amperes> {
  [[nodiscard]] static Platform amperes(double value) { return in<&NSUnitElectricCurrent::amperes>(value); }
};

template <>
struct Measurement<Foundation::NSUnitElectricPotentialDifference>
    : MeasurementFamily<Foundation::NSUnitElectricPotentialDifference,
                        &Foundation::NSUnitElectricPotentialDifference::volts> {
  [[nodiscard]] static Platform volts(double value) {
    return in<&Foundation::NSUnitElectricPotentialDifference::volts>(value);
  }
};

template <>
struct Measurement<UnitElectricalResistivity>
    : MeasurementFamily<UnitElectricalResistivity, &UnitElectricalResistivity::ohmsPerMeter> {
  [[nodiscard]] static Platform ohmsPerMeter(double value) {
    return in<&UnitElectricalResistivity::ohmsPerMeter>(value);
  }
};

template <>
struct Measurement<Foundation::NSUnitEnergy> : MeasurementFamily<Foundation::NSUnitEnergy, &NSUnitEnergy::joules> {
  [[nodiscard]] static Platform joules(double value) { return in<&NSUnitEnergy::joules>(value); }
  [[nodiscard]] static Platform electronVolts(double value) { return in<&NSUnitEnergy::electronVolts>(value); }
  // The joules in one electron volt, 1.6021766208e-19: one electron volt converted to joules, computed
  // on the first call.
  [[nodiscard]] static double ev();
};

template <>
struct Measurement<UnitEnergyDensity>
    : MeasurementFamily<UnitEnergyDensity, &UnitEnergyDensity::joulesPerMeterSquared> {
  [[nodiscard]] static Platform joulesPerMeterSquared(double value) {
    return in<&UnitEnergyDensity::joulesPerMeterSquared>(value);
  }
  [[nodiscard]] static Platform electronVoltsPerMeterSquared(double value) {
    return in<&UnitEnergyDensity::electronVoltsPerMeterSqared>(value);
  }
};

template <>
struct Measurement<Foundation::NSUnitLength> : MeasurementFamily<Foundation::NSUnitLength, &NSUnitLength::meters> {
  [[nodiscard]] static Platform nanometers(double value) { return in<&NSUnitLength::nanometers>(value); }
  [[nodiscard]] static Platform millimeters(double value) { return in<&NSUnitLength::millimeters>(value); }
  [[nodiscard]] static Platform meters(double value) { return in<&NSUnitLength::meters>(value); }
  [[nodiscard]] static Platform kilometers(double value) { return in<&NSUnitLength::kilometers>(value); }
};

template <>
struct Measurement<Foundation::NSUnitMass> : MeasurementFamily<Foundation::NSUnitMass, &NSUnitMass::kilograms> {
  [[nodiscard]] static Platform kilograms(double value) { return in<&NSUnitMass::kilograms>(value); }
};

template <>
struct Measurement<UnitMassFlux> : MeasurementFamily<UnitMassFlux, &UnitMassFlux::kilogramsPerMeterSquaredSecond> {
  [[nodiscard]] static Platform kilogramsPerMeterSquaredSecond(double value) {
    return in<&UnitMassFlux::kilogramsPerMeterSquaredSecond>(value);
  }
};

template <>
struct Measurement<UnitMassRate> : MeasurementFamily<UnitMassRate, &UnitMassRate::kilogramsPerSecond> {
  [[nodiscard]] static Platform kilogramsPerSecond(double value) {
    return in<&UnitMassRate::kilogramsPerSecond>(value);
  }
};

template <>
struct Measurement<UnitMolarConcentration> : MeasurementFamily<UnitMolarConcentration, &UnitMolarConcentration::molar> {
  [[nodiscard]] static Platform molar(double value) { return in<&UnitMolarConcentration::molar>(value); }
};

// The zero of this family is in kilojoules per mole kelvin, not in the base unit.
template <>
struct Measurement<UnitMolarHeatCapacity>
    : MeasurementFamily<UnitMolarHeatCapacity, &UnitMolarHeatCapacity::kilojoulesPerMolKelvin> {
  [[nodiscard]] static Platform joulesPerMolKelvin(double value) {
    return in<&UnitMolarHeatCapacity::joulesPerMolKelvin>(value);
  }
  [[nodiscard]] static Platform kilojoulesPerMolKelvin(double value) {
    return in<&UnitMolarHeatCapacity::kilojoulesPerMolKelvin>(value);
  }
};

template <>
struct Measurement<UnitMolarMagneticSusceptibility>
    : MeasurementFamily<UnitMolarMagneticSusceptibility, &UnitMolarMagneticSusceptibility::cubicmetersPerMole> {
  [[nodiscard]] static Platform cubicmetersPerMole(double value) {
    return in<&UnitMolarMagneticSusceptibility::cubicmetersPerMole>(value);
  }
};

template <>
struct Measurement<UnitNumber> : MeasurementFamily<UnitNumber, &UnitNumber::none> {
  [[nodiscard]] static Platform number(double value) { return in<&UnitNumber::none>(value); }
};

template <>
struct Measurement<UnitNumberDensity> : MeasurementFamily<UnitNumberDensity, &UnitNumberDensity::perMeterCubed> {
  [[nodiscard]] static Platform perMeterCubed(double value) { return in<&UnitNumberDensity::perMeterCubed>(value); }
};

template <>
struct Measurement<Foundation::NSUnitPower>
    : MeasurementFamily<Foundation::NSUnitPower, &Foundation::NSUnitPower::watts> {
  [[nodiscard]] static Platform watts(double value) { return in<&Foundation::NSUnitPower::watts>(value); }
};

// The zero of this family is in megapascals, not in the platform's base unit of newtons per square metre.
template <>
struct Measurement<Foundation::NSUnitPressure>
    : MeasurementFamily<Foundation::NSUnitPressure, &Foundation::NSUnitPressure::megapascals> {
  [[nodiscard]] static Platform megapascals(double value) {
    return in<&Foundation::NSUnitPressure::megapascals>(value);
  }
  [[nodiscard]] static Platform gigapascals(double value) {
    return in<&Foundation::NSUnitPressure::gigapascals>(value);
  }
};

template <>
struct Measurement<UnitRadiationDose> : MeasurementFamily<UnitRadiationDose, &UnitRadiationDose::grays> {
  [[nodiscard]] static Platform grays(double value) { return in<&UnitRadiationDose::grays>(value); }
  [[nodiscard]] static Platform rads(double value) { return in<&UnitRadiationDose::rads>(value); }
};

template <>
struct Measurement<UnitRate> : MeasurementFamily<UnitRate, &UnitRate::perSeconds> {
  [[nodiscard]] static Platform perSeconds(double value) { return in<&UnitRate::perSeconds>(value); }
};

// The zero of this family is in kilometres per second, not in the base unit.
template <>
struct Measurement<Foundation::NSUnitSpeed>
    : MeasurementFamily<Foundation::NSUnitSpeed, &NSUnitSpeed::kilometersPerSecond> {
  [[nodiscard]] static Platform kilometersPerSecond(double value) {
    return in<&NSUnitSpeed::kilometersPerSecond>(value);
  }
  [[nodiscard]] static Platform metersPerSecond(double value) { return in<&NSUnitSpeed::metersPerSecond>(value); }
};

template <>
struct Measurement<Foundation::NSUnitTemperature>
    : MeasurementFamily<Foundation::NSUnitTemperature, &Foundation::NSUnitTemperature::kelvin> {
  [[nodiscard]] static Platform kelvin(double value) { return in<&Foundation::NSUnitTemperature::kelvin>(value); }
};

// The value of a measurement of any unit type, in its own unit, rounded to the nearest single-precision
// number (ties to even); beyond the single-precision range an infinity of its sign, NaN stays NaN.
namespace detail {
[[nodiscard]] float singlePrecision(double value) noexcept;
}

template <class UnitType>
[[nodiscard]] float floatValue(const Foundation::Measurement<UnitType>& measurement) noexcept {
  return detail::singlePrecision(measurement.value);
}

}  // namespace CustomUnits
