#pragma once
// Counts the bytes a test program allocates through operator new while a count is open. Replacing the
// global operator new is a whole-program choice: include this header in one source file of a program.
//
//   TestHelpers::AllocationCount count;
//   work();
//   EXPECT_LE(count.bytes(), limit);

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace TestHelpers::detail {

inline std::atomic<bool> counting{false};
inline std::atomic<std::size_t> allocated{0};

}  // namespace TestHelpers::detail

// The replacements pair malloc with free, which GCC cannot see through once it inlines them into code
// that calls new and delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  if (TestHelpers::detail::counting.load(std::memory_order_relaxed)) {
    TestHelpers::detail::allocated.fetch_add(size, std::memory_order_relaxed);
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace TestHelpers {

// One count at a time: from construction to bytes(), everything allocated on any thread.
class AllocationCount {
 public:
  AllocationCount() {
    detail::allocated = 0;
    detail::counting = true;
  }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  ~AllocationCount() { detail::counting = false; }

  [[nodiscard]] std::size_t bytes() const noexcept { return detail::allocated.load(); }
};

}  // namespace TestHelpers
