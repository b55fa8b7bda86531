#pragma once
// CustomMeasurementFormatter: a measurement formatter that fixes this library's presentation when it is
// made (short unit style, the provided unit, the locale "EN_CA", significant digits) and reads the number
// back from a text it wrote.
//
//   CustomUnits::CustomMeasurementFormatter formatter;           // 1 significant digit
//   formatter.value("5 kg/m³");                                  // 5.0
//   formatter.value("kg");                                       // nullopt
//
// Subclasses offer the same initialisers; theirs run their own parameterless creation first.

#include <memory>
#include <optional>
#include <string_view>

#include "Platform/Foundation/Archiving/NSCoder.hpp"
#include "Platform/Foundation/Formatting/NSMeasurementFormatter.hpp"

namespace CustomUnits {

class CustomMeasurementFormatter : public Foundation::NSMeasurementFormatter {
 public:
  CustomMeasurementFormatter();
  // init(maximumSignificantDigits:unitStyle:unitOptions:): init(), then the three settings in this order.
  // No argument is checked.
  CustomMeasurementFormatter(int maximumSignificantDigits, UnitStyle unitStyle, UnitOptions unitOptions);

  // init?(coder:): the platform formatter's creation from the coder's record, with none of this class's
  // settings; nullptr when the platform refuses the record.
  [[nodiscard]] static std::unique_ptr<CustomMeasurementFormatter> fromCoder(Foundation::NSCoder& coder);

  // value(from:): the number before the first blank, read by the number formatter (so in its locale);
  // nullopt where that piece is no number, as for "" and a text that starts with a blank.
  [[nodiscard]] virtual std::optional<double> value(std::string_view text) const;

 protected:
  explicit CustomMeasurementFormatter(Foundation::NSCoder& coder) : NSMeasurementFormatter(coder) {}

  // What init(maximumSignificantDigits:unitStyle:unitOptions:) sets after the creation has run.
  void setPresentation(int maximumSignificantDigits, UnitStyle unitStyle, UnitOptions unitOptions);
};

}  // namespace CustomUnits
