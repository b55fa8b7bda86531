#pragma once
// The processor time that this thread spends on some work, for tests that compare two timings. Unlike
// the wall clock, it leaves out the time the thread waits while other tests take the cores, which would
// otherwise stretch a long timing more than a short one.
//
//   const double floor = TestHelpers::bestCPUSeconds([&] { readElements(); });
//   EXPECT_LT(TestHelpers::bestCPUSeconds([&] { readKeys(); }), 40 * floor);

#include <algorithm>
#include <ctime>
#include <functional>

namespace TestHelpers {

// The seconds of processor time that one run of `work` takes on this thread.
inline double cpuSeconds(const std::function<void()>& work) {
  const auto now = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  };
  const double start = now();
  work();
  return now() - start;
}

// The least of `runs` runs.
inline double bestCPUSeconds(const std::function<void()>& work, int runs = 3) {
  double best = cpuSeconds(work);
  for (int run = 1; run < runs; ++run) best = std::min(best, cpuSeconds(work));
  return best;
}

}  // namespace TestHelpers
