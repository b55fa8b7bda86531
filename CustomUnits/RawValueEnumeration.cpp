/*
 * Builds and throws the dataCorrupted error for a decoded integer that matches no case, kept out
 * of the template so every enumeration shares one definition.
 */
#include "CustomUnits/RawValueEnumeration.hpp"

#include "Platform/Foundation/Coding/DecodingError.hpp"

namespace CustomUnits::detail {

void throwInvalidRawValue(const Foundation::Decoder& decoder, std::string_view typeName, std::int64_t rawValue) {
  // The error carries the decoder's current coding path and no underlying error.
  throw Foundation::DecodingError::dataCorrupted(
      {decoder.codingPath(),
       "Cannot initialize " + std::string(typeName) + " from invalid Int value " + std::to_string(rawValue), nullptr});
}

}  // namespace CustomUnits::detail
