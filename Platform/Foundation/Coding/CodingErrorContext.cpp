/*
 * Prints a CodingErrorContext the way the platform prints an error's context. The coding path goes
 * through description(), the debug text is quoted with escapes, and the underlying error is shown
 * by its what() text inside Optional(...), or as nil when there is none.
 */
#include "Platform/Foundation/Coding/CodingErrorContext.hpp"

#include <cstdio>

namespace Foundation::detail {
namespace {

// A text the way the platform prints it inside quotes: quotes, backslashes and controls escaped.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char character : text) {
    switch (character) {
      case '"': result += "\\\""; break;
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\t': result += "\\t"; break;
      case '\0': result += "\\0"; break;
      default:
        if (static_cast<unsigned char>(character) < 0x20) {
          char escaped[16];
          std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned>(character));
          result += escaped;
        } else {
          result += character;
        }
    }
  }
  return result + "\"";
}

}  // namespace

std::string describeContext(const CodingErrorContext& context, const char* owner) {
  std::string text = std::string("Swift.") + owner + ".Context(codingPath: " + description(context.codingPath) +
                     ", debugDescription: " + quoted(context.debugDescription) + ", underlyingError: ";
  if (context.underlyingError) {
    text += std::string("Optional(") + context.underlyingError->what() + ")";
  } else {
    text += "nil";
  }
  // The closing parenthesis ends the Context( opened at the start, after whichever underlyingError
  // form was written.
  return text + ")";
}

}  // namespace Foundation::detail
