#include "CountdownWidget/WidgetError.hpp"

namespace TESKWidgetExtension {

WidgetError WidgetError::urlSessionError(std::string localizedDescription) {
  return {Case::urlSessionError, "Failed URL session: " + localizedDescription};
}

WidgetError WidgetError::decodingError(std::string localizedDescription) {
  return {Case::decodingError, "Failed to decode: " + localizedDescription};
}

WidgetError WidgetError::badResponse() { return {Case::badResponse, "Bad server response"}; }

WidgetError WidgetError::wrongResponseType() { return {Case::wrongResponseType, "Wrong URLSession response type"}; }

}  // namespace TESKWidgetExtension
