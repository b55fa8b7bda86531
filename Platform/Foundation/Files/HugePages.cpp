/*
 * On Linux, asks madvise to back the whole 2 MiB-aligned pages inside a block with huge pages;
 * elsewhere it does nothing.
 */
#include "Platform/Foundation/Files/HugePages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace Foundation::detail {

void preferHugePages(const void* block, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // Start rounds up, end rounds down: a block from 1 to 6 MiB marks 2 to 6 MiB.
  const auto first = (start + hugePage - 1) & ~(hugePage - 1);
  const auto last = (start + bytes) & ~(hugePage - 1);
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace Foundation::detail
