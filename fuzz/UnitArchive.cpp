// Unarchives arbitrary bytes as a unit of any of the system's unit classes. Whatever decodes must
// convert and archive again without fault.
#include <cstddef>
#include <cstdint>
#include <span>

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
#include "Platform/Foundation/Units/NSUnitAngle.hpp"
#include "Platform/Foundation/Units/NSUnitDuration.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCharge.hpp"
#include "Platform/Foundation/Units/NSUnitElectricCurrent.hpp"
#include "Platform/Foundation/Units/NSUnitElectricPotentialDifference.hpp"
#include "Platform/Foundation/Units/NSUnitEnergy.hpp"
#include "Platform/Foundation/Units/NSUnitLength.hpp"
#include "Platform/Foundation/Units/NSUnitMass.hpp"
#include "Platform/Foundation/Units/NSUnitPower.hpp"
#include "Platform/Foundation/Units/NSUnitPressure.hpp"
#include "Platform/Foundation/Units/NSUnitSpeed.hpp"
#include "Platform/Foundation/Units/NSUnitTemperature.hpp"

// Fuzz entry: the bytes are unarchived with only the listed classes allowed. A root that is null
// or not a unit ends the run quietly. A unit is converted if it is a dimension, then archived
// again. Only NSCoderError is caught, so any other exception, crash or sanitizer report counts as
// a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace Foundation;
  using namespace CustomUnits;
  // Built once per process because it is static. It holds 29 classes: the base NSUnit and
  // NSDimension, the twelve platform dimensions and the fifteen custom dimensions. The unarchiver
  // receives this list as the only classes it may decode.
  static const NSCodingClass* const allowed[] = {
      &NSUnit::codingClass(),
      &NSDimension::codingClass(),
      &NSUnitAngle::codingClass(),
      &NSUnitDuration::codingClass(),
      &NSUnitElectricCharge::codingClass(),
      &NSUnitElectricCurrent::codingClass(),
      &NSUnitElectricPotentialDifference::codingClass(),
      &NSUnitEnergy::codingClass(),
      &NSUnitLength::codingClass(),
      &NSUnitMass::codingClass(),
      &NSUnitPower::codingClass(),
      &NSUnitPressure::codingClass(),
      &NSUnitSpeed::codingClass(),
      &NSUnitTemperature::codingClass(),
      &UnitDensity::codingClass(),
      &UnitElectricalConductivity::codingClass(),
      &UnitElectricalResistivity::codingClass(),
      &UnitEnergyDensity::codingClass(),
      &UnitHeatCapacity::codingClass(),
      &UnitMassFlux::codingClass(),
      &UnitMassRate::codingClass(),
      &UnitMolarConcentration::codingClass(),
      &UnitMolarEnergy::codingClass(),
      &UnitMolarHeatCapacity::codingClass(),
      &UnitMolarMagneticSusceptibility::codingClass(),
      &UnitNumber::codingClass(),
      &UnitNumberDensity::codingClass(),
      &UnitRadiationDose::codingClass(),
      &UnitRate::codingClass(),
  };
  // An NSCoderError from either unarchiving or re-archiving is an accepted outcome for malformed
  // input, so it is swallowed.
  try {
    const auto object = NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, std::span(bytes, size));
    // A null object, or an allowed object that is not an NSUnit, gives nullptr here.
    const auto* unit = dynamic_cast<const NSUnit*>(object.get());
    // Decoding to nothing, or to something other than a unit, is a valid result for arbitrary
    // bytes.
    if (unit == nullptr) {
      return 0;
    }
    // Only dimensions carry a converter. The value 1.5 goes to the base unit and back, which
    // exercises both directions with whatever coefficients the bytes held. The result is
    // discarded; only that the calls complete is checked.
    if (const auto* dimension = dynamic_cast<const NSDimension*>(unit)) {
      (void)dimension->converter().valueFromBaseUnitValue(dimension->converter().baseUnitValueFromValue(1.5));
    }
    (void)NSKeyedArchiver::archivedDataWithRootObject(*unit, true);
  } catch (const NSCoderError&) {
  }
  // libFuzzer expects 0 for every input that does not stop the run.
  return 0;
}
