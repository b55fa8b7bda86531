#include "Platform/Accelerate/vDSP.hpp"

namespace Accelerate {

namespace {

// The unit-stride case is the one that matters: a plain loop over the index that the compiler turns
// into vector instructions. `in` and `out` are either the same vector or do not overlap, and the loop
// reads each element before it writes it, so the in-place call is safe as well.
void scaleAndAddContiguous(const float* in, float multiplier, float addend, float* out, vDSP_Length count) noexcept {
  for (vDSP_Length n = 0; n < count; ++n) out[n] = in[n] * multiplier + addend;
}

}  // namespace

void vDSP_vsmsa(const float* A, vDSP_Stride IA, const float* B, const float* C, float* D, vDSP_Stride ID,
                vDSP_Length N) noexcept {
  const float multiplier = *B;
  const float addend = *C;
  if (IA == 1 && ID == 1) {
    scaleAndAddContiguous(A, multiplier, addend, D, N);
    return;
  }
  for (vDSP_Length n = 0; n < N; ++n) {
    const auto index = static_cast<vDSP_Stride>(n);
    D[index * ID] = A[index * IA] * multiplier + addend;
  }
}

}  // namespace Accelerate
