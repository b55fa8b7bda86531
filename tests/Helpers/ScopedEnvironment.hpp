/*
 * Sets or removes one environment variable for a scope, then restores what was there before: the
 * earlier text is set again, or the variable is removed if it had none.
 */
#pragma once
// An environment variable set (or removed) for one scope of a test.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace TestHelpers {

class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // Copied at once, since later setenv calls may overwrite the text getenv points to.
    if (const char* old = std::getenv(name_.c_str())) {
      previous_ = old;
    }
    set(value);
  }
  ~ScopedEnvironment() { set(previous_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void set(const std::optional<std::string>& value) const {
    value ? ::setenv(name_.c_str(), value->c_str(), 1) : ::unsetenv(name_.c_str());
  }
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace TestHelpers
