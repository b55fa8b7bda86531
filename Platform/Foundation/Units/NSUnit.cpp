/*
 * Gives the base unit symbol-only equality and archiving, and registers its class record so that
 * archives naming NSUnit decode to a plain unit.
 */
#include "Platform/Foundation/Units/NSUnit.hpp"

#include <memory>

#include "Platform/Foundation/Archiving/NSCoder.hpp"

namespace Foundation {

// Past the address shortcut only the symbols are compared, so units of different classes that
// share a symbol compare equal here.
bool NSUnit::isEqual(const NSUnit& other) const { return this == &other || symbol_ == other.symbol_; }

const NSCodingClass& NSUnit::codingClass() {
  static const NSCodingClass unit{
      "NSUnit", {"NSUnit", "NSObject"}, [](NSCoder& coder) -> std::shared_ptr<const NSSecureCoding> {
        auto symbol = coder.decodeStringForKey("NS.symbol");
        return symbol ? std::make_shared<const NSUnit>(std::move(*symbol)) : nullptr;
      }};
  return unit;
}

void NSUnit::encodeWithCoder(NSCoder& coder) const { coder.encodeString(symbol_, "NS.symbol"); }

namespace {
const NSCodingClassRegistration registration(NSUnit::codingClass());
}  // namespace

}  // namespace Foundation
