// Unarchives arbitrary bytes as a unit of any of the system's unit classes. Whatever decodes must
// convert and archive again without fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "CustomUnits/UnitDensity.hpp"
#include "CustomUnits/UnitElectricalConductivity.hpp"
#include "CustomUnits/UnitElectricalResistivity.hpp"
#include "CustomUnits/UnitEnergyDensity.hpp"
#include "CustomUnits/UnitHeatCapacity.hpp"
#include "CustomUnits/UnitMassFlux.hpp"
#include "CustomUnits/UnitMassRate.hpp"
#include "CustomUnits/UnitMolarConcentration.hpp"
#include "CustomUnits/UnitMolarEnergy.hpp"
#include "CustomUnits/UnitMolarHeatCapacity.hpp"
#include "CustomUnits/UnitMolarMagneticSusceptibility.hpp"
#include "CustomUnits/UnitNumber.hpp"
#include "CustomUnits/UnitNumberDensity.hpp"
#include "CustomUnits/UnitRadiationDose.hpp"
#include "CustomUnits/UnitRate.hpp"
#include "Platform/Foundation/NSKeyedArchiver.hpp"
#include "Platform/Foundation/NSKeyedUnarchiver.hpp"
#include "Platform/Foundation/NSUnitAngle.hpp"
#include "Platform/Foundation/NSUnitDuration.hpp"
#include "Platform/Foundation/NSUnitElectricCharge.hpp"
#include "Platform/Foundation/NSUnitElectricCurrent.hpp"
#include "Platform/Foundation/NSUnitElectricPotentialDifference.hpp"
#include "Platform/Foundation/NSUnitEnergy.hpp"
#include "Platform/Foundation/NSUnitLength.hpp"
#include "Platform/Foundation/NSUnitMass.hpp"
#include "Platform/Foundation/NSUnitPower.hpp"
#include "Platform/Foundation/NSUnitPressure.hpp"
#include "Platform/Foundation/NSUnitSpeed.hpp"
#include "Platform/Foundation/NSUnitTemperature.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace Foundation;
  using namespace CustomUnits;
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
  try {
    const auto object = NSKeyedUnarchiver::unarchivedObjectOfClasses(allowed, std::span(bytes, size));
    const auto* unit = dynamic_cast<const NSUnit*>(object.get());
    if (unit == nullptr) {
      return 0;
    }
    if (const auto* dimension = dynamic_cast<const NSDimension*>(unit)) {
      (void)dimension->converter().valueFromBaseUnitValue(dimension->converter().baseUnitValueFromValue(1.5));
    }
    (void)NSKeyedArchiver::archivedDataWithRootObject(*unit, true);
  } catch (const NSCoderError&) {
  }
  return 0;
}
