#pragma once
// UnitRadiationDose: absorbed radiation dose. Its base unit is grays.

#include <memory>

#include "Platform/Foundation/Units/NSDimension.hpp"

namespace CustomUnits {

// Units: member, symbol, coefficient to grays.
#define CUSTOMUNITS_UNITRADIATIONDOSE_UNITS(ROW, ...) \
  ROW(__VA_ARGS__, grays, "Gy", 1.0)                  \
  ROW(__VA_ARGS__, rads, "rad", 0.01)                 \
  ROW(__VA_ARGS__, kilorads, "krad", 10.0)            \
  ROW(__VA_ARGS__, megarads, "Mrad", 10000.0)

class UnitRadiationDose final : public Foundation::NSDimension {
 public:
  using NSDimension::NSDimension;

  CUSTOMUNITS_UNITRADIATIONDOSE_UNITS(FOUNDATION_DECLARE_UNIT, UnitRadiationDose, UnitRadiationDose)

  // init(coder:): a unit of this class from its archived record; nullptr when the record is refused.
  [[nodiscard]] static std::shared_ptr<const UnitRadiationDose> fromCoder(Foundation::NSCoder& coder) {
    return Foundation::detail::decodeDimension<UnitRadiationDose>(coder);
  }
  [[nodiscard]] static const Foundation::NSCodingClass& codingClass();
  [[nodiscard]] const Foundation::NSCodingClass& classForKeyedArchiver() const override { return codingClass(); }

  [[nodiscard]] static const std::shared_ptr<const UnitRadiationDose>& baseUnit() { return grays(); }
};

}  // namespace CustomUnits
