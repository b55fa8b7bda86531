/*
 * Implements EncodingError, whose single case stores the refused value and context and builds its
 * printed form once at construction.
 */
#include "Platform/Foundation/Coding/EncodingError.hpp"

#include <utility>

namespace Foundation {

// description_ is composed here, so description() and what() return a stored string rather than
// building one.
EncodingError::EncodingError(std::string value, Context context)
    : value_(std::move(value)), context_(std::move(context)),
      description_("invalidValue(" + value_ + ", " + detail::describeContext(context_, "EncodingError") + ")") {}

EncodingError EncodingError::invalidValue(std::string value, Context context) {
  return EncodingError(std::move(value), std::move(context));
}

// The same text for every value and context.
std::string EncodingError::localizedDescription() const {
  return "The data couldn\u2019t be written because it isn\u2019t in the correct format.";
}

}  // namespace Foundation
