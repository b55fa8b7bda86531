#pragma once
// PropertyListEncoder: writes an Encodable value as a binary property list ("bplist00"), with the
// platform's default settings. A Date is written as a date object, NaN and the infinities as the reals
// they are, a null as the string "$null".
//
//   Foundation::Data bytes = Foundation::PropertyListEncoder().encode(color);
//
// The layout is the platform's: objects numbered depth first (a container, then its keys, then its
// values), dictionary entries in the order they were encoded, equal scalars stored once, and object
// references and offsets in the fewest bytes that hold them. Scalars count as equal only when their
// stored bytes are, so 0.0 and -0.0 stay two objects and a negative zero reads back as one.

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {

class PropertyListEncoder {
 public:
  template <class T>
  [[nodiscard]] Data encode(const T& value) const {
    return write(Encoder::encode(value, CodingFormat::propertyList()));
  }

  // The binary property list of a value tree.
  [[nodiscard]] static Data write(const CodingValue& tree);
};

}  // namespace Foundation
