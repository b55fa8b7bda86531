#pragma once
// CodingErrorContext: where a coding error happened and why, carried by DecodingError and
// EncodingError alike.

#include <exception>
#include <memory>
#include <string>

#include "Platform/Foundation/Coding/CodingPath.hpp"

namespace Foundation {

struct CodingErrorContext {
  CodingPath codingPath;
  std::string debugDescription;
  std::shared_ptr<const std::exception> underlyingError;  // e.g. the reader's own parse error; may be null
};

namespace detail {
// The platform's printed form: Swift.DecodingError.Context(codingPath: [...], debugDescription: "...",
// underlyingError: nil), with `owner` in place of DecodingError.
[[nodiscard]] std::string describeContext(const CodingErrorContext& context, const char* owner);
}  // namespace detail

}  // namespace Foundation
