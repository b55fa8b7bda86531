#pragma once
// NSFormatter: the platform's base of formatters that turn one untyped value into a text. A subclass
// overrides string(for:) (here `string`); stringForObjectValue is the entry the platform's own callers
// use, handing over a platform object (NSNumber, ...) or none. The base holds no settings, so a
// formatter made from an archive is a plain new one.
//
//   class Shout : public Foundation::NSFormatter {
//    public:
//     std::optional<std::string> string(const Foundation::Any& value) const override {
//       const auto text = Foundation::conditionalCast<std::string>(value);
//       return text ? *text + "!" : "";
//     }
//   };
//   Shout().stringForObjectValue(Foundation::Any(std::string("hi")));  // "hi!"

#include <optional>
#include <string>

#include "Platform/Foundation/Archiving/NSCoder.hpp"
#include "Platform/Foundation/Formatting/Any.hpp"

namespace Foundation {

class NSFormatter {
 public:
  virtual ~NSFormatter() = default;
  NSFormatter(const NSFormatter&) = delete;
  NSFormatter& operator=(const NSFormatter&) = delete;

  // string(for:): the text for a value; nullopt where the formatter has none (the base has none).
  [[nodiscard]] virtual std::optional<std::string> string(const Any& value) const;

  // stringForObjectValue:, the platform's text-for-object entry: the object (or an empty Any for none)
  // becomes the untyped value handed to string(for:).
  [[nodiscard]] std::optional<std::string> stringForObjectValue(const Any& object) const { return string(object); }

 protected:
  NSFormatter() = default;
  // initWithCoder:. The base reads nothing from the archive and always succeeds.
  explicit NSFormatter(NSCoder&) {}
};

}  // namespace Foundation
