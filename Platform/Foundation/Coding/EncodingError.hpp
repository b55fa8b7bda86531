#pragma once
// EncodingError: why a value could not be encoded. Its one case, invalidValue, names the refused value
// and carries the context (coding path, debug description, optional underlying error).
//
//   try {
//     auto data = Foundation::JSONEncoder().encode(std::nan(""));
//   } catch (const Foundation::EncodingError& error) {
//     error.context().debugDescription;  // "Unable to encode Double.nan directly in JSON."
//   }

#include <exception>
#include <string>

#include "Platform/Foundation/Coding/CodingErrorContext.hpp"

namespace Foundation {

class EncodingError : public std::exception {
 public:
  enum class Case { invalidValue };
  using Context = CodingErrorContext;

  // `value` is the refused value as the platform prints it ("nan", "inf").
  [[nodiscard]] static EncodingError invalidValue(std::string value, Context context);

  [[nodiscard]] Case caseValue() const noexcept { return Case::invalidValue; }
  [[nodiscard]] const std::string& value() const noexcept { return value_; }
  [[nodiscard]] const Context& context() const noexcept { return context_; }

  // "The data couldn’t be written because it isn’t in the correct format."
  [[nodiscard]] std::string localizedDescription() const;
  // invalidValue(nan, Swift.EncodingError.Context(codingPath: [...], debugDescription: "...", underlyingError: nil))
  [[nodiscard]] const std::string& description() const noexcept { return description_; }
  [[nodiscard]] const char* what() const noexcept override { return description_.c_str(); }

 private:
  EncodingError(std::string value, Context context);

  std::string value_;
  Context context_;
  std::string description_;
};

}  // namespace Foundation
