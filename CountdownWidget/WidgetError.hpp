#pragma once
// WidgetError: why the widget could not get its schedule. Only decodingError is ever thrown (the widget
// opens no network connection); the other cases complete the widget's error vocabulary.
//
//   try { loadWidgetData(); } catch (const WidgetError& error) { std::cout << error.description(); }
//   // "Failed to decode: The data couldn’t be read because it isn’t in the correct format."

#include <exception>
#include <string>

namespace TESKWidgetExtension {

class WidgetError : public std::exception {
 public:
  enum class Case { urlSessionError, decodingError, badResponse, wrongResponseType };

  // The two cases that carry an error keep that error's localized description.
  [[nodiscard]] static WidgetError urlSessionError(std::string localizedDescription);
  [[nodiscard]] static WidgetError decodingError(std::string localizedDescription);
  [[nodiscard]] static WidgetError badResponse();
  [[nodiscard]] static WidgetError wrongResponseType();

  [[nodiscard]] Case caseValue() const noexcept { return case_; }
  [[nodiscard]] const std::string& description() const noexcept { return description_; }
  [[nodiscard]] const char* what() const noexcept override { return description_.c_str(); }

 private:
  WidgetError(Case kind, std::string description) : case_(kind), description_(std::move(description)) {}

  Case case_;
  std::string description_;
};

}  // namespace TESKWidgetExtension
