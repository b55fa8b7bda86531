/*
 * Supplies each case's fixed text. The two carrying cases put this prefix before the carried
 * error's localized description.
 */
#include "CountdownWidget/WidgetError.hpp"

namespace TESKWidgetExtension {

std::string WidgetError::prefix(Case kind) {
  return kind == Case::urlSessionError ? "Failed URL session: " : "Failed to decode: ";
}

WidgetError WidgetError::badResponse() { return {Case::badResponse, "Bad server response", nullptr}; }

WidgetError WidgetError::wrongResponseType() { return {Case::wrongResponseType, "Wrong URLSession response type", nullptr}; }

}  // namespace TESKWidgetExtension
