#pragma once
// Runs a piece of a test in a child process whose address space may grow by only so much beyond what it
// already holds, to see what code does when memory runs out. The sanitizers reserve address space of
// their own and cannot run under such a limit; there the check is skipped.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define TESK_TEST_ADDRESS_SPACE_LIMITS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESK_TEST_ADDRESS_SPACE_LIMITS 0
#endif
#endif
#ifndef TESK_TEST_ADDRESS_SPACE_LIMITS
#define TESK_TEST_ADDRESS_SPACE_LIMITS 1
#endif

namespace TestHelpers {

inline constexpr bool addressSpaceLimitsWork = TESK_TEST_ADDRESS_SPACE_LIMITS != 0;

// Whether work, run in a child with budget bytes of address space to spare, returned true; false when it
// returned false, threw or crashed.
inline bool succeedsWithin(std::size_t budget, const std::function<bool()>& work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%lu", &pages) != 1) {
        pages = 0;
      }
      std::fclose(statm);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + budget;
    const rlimit bound{limit, limit};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0) {
      ::_exit(2);
    }
    const bool succeeded = work();
    std::fflush(nullptr);
    ::_exit(succeeded ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace TestHelpers
