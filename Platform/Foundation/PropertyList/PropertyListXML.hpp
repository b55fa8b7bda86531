#pragma once
// PropertyListXML: the reader of XML property lists behind PropertyListDecoder. The general-purpose
// library reads numbers leniently ("12abc" as 12, "abc" as 0), keeps the last of a dictionary's repeated
// keys and cannot tell 2^63 from -2^63, so the decoder reads XML itself, as strictly as the platform does:
//
// - <integer>: optional blanks, an optional sign, decimal digits or "0x" and hex digits, optional blanks;
//   from -2^63 to 2^64-1, those above 2^63-1 as unsigned integers.
// - <real>: optional blanks around a C-locale floating-point text (exponents, "inf", "nan" included).
// - <date>: "yyyy-mm-ddThh:mm:ssZ", optionally with a fraction of a second, in the Gregorian calendar.
// - <data>: base64, blanks anywhere.
// - A dictionary's repeated key keeps its first value; the string "$null" stands for a null.
//
// Internal to the property-list decoder.

#include <cstddef>
#include <string_view>

#include "Platform/Foundation/Coding/CodingValue.hpp"

namespace Foundation::detail {

// The value tree of `text`. Throws std::runtime_error with the reason when it is no property list or
// nests containers deeper than `maximumDepth`.
[[nodiscard]] CodingValue readXMLPropertyList(std::string_view text, std::size_t maximumDepth);

}  // namespace Foundation::detail
