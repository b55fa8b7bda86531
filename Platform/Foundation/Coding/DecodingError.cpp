/*
 * Builds the errors that decoding throws, each holding its case, a type name, an optional key and
 * a context. The four static functions fill only the parts their case uses and leave the rest
 * empty. The constructor composes the description text once, through describe, from those stored
 * parts. localizedDescription then sorts the four cases into two user-facing messages.
 */
#include "Platform/Foundation/Coding/DecodingError.hpp"

#include <utility>

namespace Foundation {
namespace {

// Only the case's own part appears before the context's details: the type's qualified name for
// typeMismatch and valueNotFound, the key's description for keyNotFound (empty when no key is
// held), nothing for dataCorrupted.
std::string describe(DecodingError::Case kind, const CodingTypeName& type, const std::optional<AnyCodingKey>& key,
                     const CodingErrorContext& context) {
  const std::string details = detail::describeContext(context, "DecodingError");
  switch (kind) {
    case DecodingError::Case::typeMismatch:
      return "typeMismatch(" + type.qualifiedName + ", " + details + ")";
    case DecodingError::Case::valueNotFound:
      return "valueNotFound(" + type.qualifiedName + ", " + details + ")";
    case DecodingError::Case::keyNotFound:
      return "keyNotFound(" + (key ? key->description() : std::string()) + ", " + details + ")";
    case DecodingError::Case::dataCorrupted:
      // Falls to the return below, so any value outside the three cases above also reads as
      // dataCorrupted.
      break;
  }
  return "dataCorrupted(" + details + ")";
}

}  // namespace

DecodingError::DecodingError(Case kind, CodingTypeName type, std::optional<AnyCodingKey> key, Context context)
    : case_(kind), type_(std::move(type)), key_(std::move(key)), context_(std::move(context)),
      description_(describe(case_, type_, key_, context_)) {}

DecodingError DecodingError::typeMismatch(CodingTypeName type, Context context) {
  return DecodingError(Case::typeMismatch, std::move(type), std::nullopt, std::move(context));
}

DecodingError DecodingError::valueNotFound(CodingTypeName type, Context context) {
  return DecodingError(Case::valueNotFound, std::move(type), std::nullopt, std::move(context));
}

DecodingError DecodingError::keyNotFound(AnyCodingKey key, Context context) {
  return DecodingError(Case::keyNotFound, {}, std::move(key), std::move(context));
}

DecodingError DecodingError::dataCorrupted(Context context) {
  return DecodingError(Case::dataCorrupted, {}, std::nullopt, std::move(context));
}

// keyNotFound and valueNotFound read as missing; typeMismatch and dataCorrupted read as wrongly
// formatted.
std::string DecodingError::localizedDescription() const {
  const bool missing = case_ == Case::keyNotFound || case_ == Case::valueNotFound;
  return missing ? "The data couldn\u2019t be read because it is missing."
                 : "The data couldn\u2019t be read because it isn\u2019t in the correct format.";
}

}  // namespace Foundation
