#pragma once
// WidgetError: why the widget could not get its schedule. Only decodingError is ever thrown (the widget
// opens no network connection); the other cases complete the widget's error vocabulary. The two cases
// that carry an error keep the error itself, so that a catcher can tell what went wrong and where.
//
//   try { loadWidgetData(); } catch (const WidgetError& error) {
//     error.description();  // "Failed to decode: The data couldn’t be read because it isn’t in the correct format."
//     error.underlyingError<Foundation::DecodingError>()->context().codingPath;  // which key of which activity
//   }

#include <concepts>
#include <exception>
#include <memory>
#include <string>

namespace TESKWidgetExtension {

// An error that can be carried: an exception with a text for the user.
template <class Error>
concept LocalizedError = std::derived_from<Error, std::exception> && requires(const Error& error) {
  { error.localizedDescription() } -> std::convertible_to<std::string>;
};

class WidgetError : public std::exception {
 public:
  enum class Case { urlSessionError, decodingError, badResponse, wrongResponseType };

  template <LocalizedError Error>
  [[nodiscard]] static WidgetError urlSessionError(Error error) {
    return carrying(Case::urlSessionError, std::move(error));
  }
  template <LocalizedError Error>
  [[nodiscard]] static WidgetError decodingError(Error error) {
    return carrying(Case::decodingError, std::move(error));
  }
  [[nodiscard]] static WidgetError badResponse();
  [[nodiscard]] static WidgetError wrongResponseType();

  [[nodiscard]] Case caseValue() const noexcept { return case_; }
  // The fixed text of the case, followed for the two carrying cases by the carried error's localized
  // description.
  [[nodiscard]] const std::string& description() const noexcept { return description_; }
  [[nodiscard]] const char* what() const noexcept override { return description_.c_str(); }

  // The carried error; null for the cases that carry none.
  [[nodiscard]] const std::exception* underlyingError() const noexcept { return error_.get(); }
  // The carried error if it is an Error; null otherwise.
  template <class Error>
  [[nodiscard]] const Error* underlyingError() const noexcept {
    return dynamic_cast<const Error*>(error_.get());
  }

 private:
  WidgetError(Case kind, std::string description, std::shared_ptr<const std::exception> error)
      : case_(kind), description_(std::move(description)), error_(std::move(error)) {}

  template <LocalizedError Error>
  static WidgetError carrying(Case kind, Error error) {
    std::string description = prefix(kind) + std::string(error.localizedDescription());
    return {kind, std::move(description), std::make_shared<const Error>(std::move(error))};
  }
  [[nodiscard]] static std::string prefix(Case kind);

  Case case_;
  std::string description_;
  std::shared_ptr<const std::exception> error_;  // shared: a thrown error is copied
};

}  // namespace TESKWidgetExtension
