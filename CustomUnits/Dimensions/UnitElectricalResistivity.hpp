#pragma once
// UnitElectricalResistivity: electrical resistivity. Its base unit is ohmsPerMeter.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to ohmsPerMeter.
#define CUSTOMUNITS_UNITELECTRICALRESISTIVITY_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, ohmsPerMeter, "Ω∙m", 1.0)                  \
  ROW(__VA_ARGS__, nanoohmsPerMeter, "nΩ∙m", 1e-9)            \
  ROW(__VA_ARGS__, microohmsPerMeter, "µΩ∙m", 1e-6)           \
  ROW(__VA_ARGS__, miliohmsPerMeter, "mΩ∙m", 0.001)           \
  ROW(__VA_ARGS__, kiloohmsPerMeter, "kΩ∙m", 1000.0)          \
  ROW(__VA_ARGS__, megaohmsPerMeter, "MΩ∙m", 1e6)             \
  ROW(__VA_ARGS__, gigaohmsPerMeter, "GΩ∙m", 1e9)

class UnitElectricalResistivity final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITELECTRICALRESISTIVITY_UNITS(FOUNDATION_DECLARE_UNIT, UnitElectricalResistivity,
                                              UnitElectricalResistivity)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitElectricalResistivity> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitElectricalResistivity>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitElectricalResistivity>& baseUnit() { return ohmsPerMeter(); }
};

}  // namespace CustomUnits
