#pragma once
// UnitElectricalConductivity: electrical conductivity. Its base unit is siemensPerMeter.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to siemensPerMeter.
#define CUSTOMUNITS_UNITELECTRICALCONDUCTIVITY_UNITS(ROW, ...) ROW(__VA_ARGS__, siemensPerMeter, "S∙m", 1.0)

class UnitElectricalConductivity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITELECTRICALCONDUCTIVITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitElectricalConductivity,
                                               UnitElectricalConductivity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitElectricalConductivity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitElectricalConductivity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitElectricalConductivity>& baseUnit() { return siemensPerMeter(); }
};

}  // namespace CustomUnits
