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
// stored bytes are, so 0.0 and -0.0 stay two objects and a negative zero reads back as one. The top
// must be a dictionary, an array or data: a number, boolean, text or date alone is an EncodingError.

#include <string>

#include "Platform/Foundation/Coding/CodingFormat.hpp"
#include "Platform/Foundation/Coding/CodingValue.hpp"
#include "Platform/Foundation/Coding/Encoder.hpp"
#include "Platform/Foundation/Files/Data.hpp"

namespace Foundation {

namespace detail {
// A number, boolean, text, null or date alone at the top is no property list the platform writes:
// EncodingError "Top-level <typeName> encoded as number property list fragment.".
void refuseFragment(const CodingValue& tree, const std::string& typeName);
}  // namespace detail

class PropertyListEncoder {
 public:
  template <class T>
  [[nodiscard]] Data encode(const T& value) const {
    const CodingValue tree = Encoder::encode(value, CodingFormat::propertyList());
    detail::refuseFragment(tree, detail::encodedTypeName<T>());
    return write(tree);
  }

  // The binary property list of a value tree. Throws EncodingError for a text that is not UTF-8 and
  // for containers nested deeper than Encoder::maximumDepth.
  [[nodiscard]] static Data write(const CodingValue& tree);
};

}  // namespace Foundation
