#pragma once
// DecodingError: why a stored value could not be decoded. Every decoder throws it, with one of four
// cases and a context (the coding path to the failing value, a debug description in the platform's
// wording, an optional underlying error).
//
//   try {
//     auto schedule = Foundation::JSONDecoder().decode<TeskActivities::Activities>(data);
//   } catch (const Foundation::DecodingError& error) {
//     if (error.caseValue() == Foundation::DecodingError::Case::keyNotFound) ...
//     error.context().debugDescription;  // "No value associated with key CodingKeys(...) (\"activities\")."
//     error.localizedDescription();      // "The data couldn’t be read because it is missing."
//     error.description();               // keyNotFound(CodingKeys(...), Swift.DecodingError.Context(...))
//   }

#include <exception>
#include <optional>
#include <string>

#include "Platform/Foundation/Coding/AnyCodingKey.hpp"
#include "Platform/Foundation/Coding/CodingErrorContext.hpp"
#include "Platform/Foundation/Coding/CodingTypeName.hpp"

namespace Foundation {

class DecodingError : public std::exception {
 public:
  enum class Case {
    typeMismatch,   // the value is of another kind than the type asks for
    valueNotFound,  // null (or nothing left) where a value was required
    keyNotFound,    // a required key is absent
    dataCorrupted,  // the bytes are not in the format, or a value cannot be held by its type
  };
  using Context = CodingErrorContext;

  [[nodiscard]] static DecodingError typeMismatch(CodingTypeName type, Context context);
  [[nodiscard]] static DecodingError valueNotFound(CodingTypeName type, Context context);
  [[nodiscard]] static DecodingError keyNotFound(AnyCodingKey key, Context context);
  [[nodiscard]] static DecodingError dataCorrupted(Context context);

  [[nodiscard]] Case caseValue() const noexcept { return case_; }
  [[nodiscard]] const Context& context() const noexcept { return context_; }
  // The type that was asked for (typeMismatch, valueNotFound); empty names otherwise.
  [[nodiscard]] const CodingTypeName& type() const noexcept { return type_; }
  // The absent key (keyNotFound).
  [[nodiscard]] const std::optional<AnyCodingKey>& key() const noexcept { return key_; }

  // The platform's user-facing text: "The data couldn’t be read because it is missing." for a key or
  // value not found, "The data couldn’t be read because it isn’t in the correct format." otherwise.
  [[nodiscard]] std::string localizedDescription() const;
  // The platform's printed form of the error, e.g.
  // typeMismatch(Swift.Int, Swift.DecodingError.Context(codingPath: [...], debugDescription: "...",
  // underlyingError: nil))
  [[nodiscard]] const std::string& description() const noexcept { return description_; }
  [[nodiscard]] const char* what() const noexcept override { return description_.c_str(); }

 private:
  DecodingError(Case kind, CodingTypeName type, std::optional<AnyCodingKey> key, Context context);

  Case case_;
  CodingTypeName type_;
  std::optional<AnyCodingKey> key_;
  Context context_;
  std::string description_;
};

}  // namespace Foundation
