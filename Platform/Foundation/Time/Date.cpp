/*
 * Supplies Date::now() from a process-wide clock that can be replaced. ScopedClock swaps a clock
 * in under a mutex and restores the one it displaced when destroyed, so scopes must end in reverse
 * order. now() copies the clock under that mutex and calls it after unlocking.
 */
#include "Platform/Foundation/Time/Date.hpp"

#include <chrono>
#include <mutex>
#include <utility>

namespace Foundation {
namespace {

std::mutex clockMutex;
Clock& installedClock() {
  static Clock clock;  // empty: the system clock
  return clock;
}

Date systemNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return Date::fromTimeIntervalSince1970(std::chrono::duration<double>(sinceEpoch).count());
}

}  // namespace

Date Date::now() {
  Clock clock;
  {
    const std::lock_guard lock(clockMutex);
    clock = installedClock();
  }
  return clock ? clock() : systemNow();
}

ScopedClock::ScopedClock(Clock clock) {
  const std::lock_guard lock(clockMutex);
  previous_ = std::exchange(installedClock(), std::move(clock));
}

ScopedClock::~ScopedClock() {
  const std::lock_guard lock(clockMutex);
  installedClock() = std::move(previous_);
}

}  // namespace Foundation
