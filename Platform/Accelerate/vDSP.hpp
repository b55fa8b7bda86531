#pragma once
// vDSP: the few vector operations of the platform's signal-processing library that the readers use.

#include <cstddef>
#include <cstdint>

namespace Accelerate {

using vDSP_Stride = std::ptrdiff_t;
using vDSP_Length = std::size_t;

// vDSP_vsmsa: multiply by a scalar, then add a scalar. For n below N:
//   D[n * ID] = A[n * IA] * *B + *C
// Each product is rounded before the sum (no fused multiply-add), so results do not depend on the
// machine. A and D may be the same vector (in place) when both strides are 1.
void vDSP_vsmsa(const float* A, vDSP_Stride IA, const float* B, const float* C, float* D, vDSP_Stride ID,
                vDSP_Length N) noexcept;

}  // namespace Accelerate
