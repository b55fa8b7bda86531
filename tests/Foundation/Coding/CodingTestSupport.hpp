#pragma once
// Helpers for the coder tests: run a decode that must fail and hand back its error.

#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include "Platform/Foundation/Coding/DecodingError.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/JSON/JSONDecoder.hpp"

namespace CodingFixtures {

template <class T>
Foundation::DecodingError jsonDecodingFailure(std::string_view json) {
  try {
    (void)Foundation::JSONDecoder().decode<T>(Foundation::dataFromString(json));
  } catch (const Foundation::DecodingError& error) {
    return error;
  }
  throw std::logic_error("decoding succeeded: " + std::string(json));
}

template <class T>
T jsonDecoded(std::string_view json) {
  return Foundation::JSONDecoder().decode<T>(Foundation::dataFromString(json));
}

inline std::string text(const Foundation::Data& data) { return std::string(Foundation::stringView(data)); }

}  // namespace CodingFixtures
