#pragma once
// CodingFormat: the few rules in which the stored formats differ, handed to the shared decoder and
// encoder by each format's coder. JSONDecoder and JSONEncoder use CodingFormat::json(); the
// property-list coders use CodingFormat::propertyList() (dates and bytes as nodes of their own,
// non-finite numbers allowed, their own wording for kinds and numbers).

#include <string_view>

#include "Platform/Foundation/Coding/CodingValue.hpp"

namespace Foundation {

struct CodingFormat {
  // How a type mismatch names the kind of the value found: "a string", "number", "an array" ...
  std::string_view (*kindDescription)(const CodingValue& value);
  // Starts the message for a number that does not fit its type: "<wording> <2.5> does not fit in Int."
  std::string_view numberWording;
  // The same for a number stored as an integer: "<wording> <128> does not fit in Int8."
  std::string_view integerWording;
  // A Date is stored as its seconds since the reference date (JSON) rather than as a date node.
  bool datesAsNumbers;
  // NaN and the infinities may be stored; when not, encoding one fails "... directly in <formatName>."
  bool allowsNonFiniteNumbers;
  std::string_view formatName;
  // Bytes (Foundation::Data) are stored as base64 text (JSON) rather than as a data node.
  bool dataAsBase64;

  [[nodiscard]] static const CodingFormat& json() noexcept;
  [[nodiscard]] static const CodingFormat& propertyList() noexcept;
};

}  // namespace Foundation
