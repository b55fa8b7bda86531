#pragma once
// preferHugePages: asks the system to back a large block with huge pages where it offers them on
// request. A 2 MiB page costs one fault where 4 KiB pages cost 512, and for a buffer of tens of
// megabytes filled once the faults are a good part of the work. Only whole huge pages inside the block
// are marked; the contents are not touched, and where the system has no such request nothing happens.
// The system may take longer to find a process its first huge pages than small ones, so this pays where
// such buffers are filled again and again, as the trace import's are, and not for a block that is only a
// part of a larger work (a schedule's file, its decoded values).
//
//   std::vector<float> samples;
//   samples.reserve(count);
//   Foundation::detail::preferHugePages(samples.data(), samples.capacity() * sizeof(float));

#include <cstddef>

namespace Foundation::detail {

void preferHugePages(const void* block, std::size_t bytes) noexcept;

}  // namespace Foundation::detail
