#include "Platform/Accelerate/vDSP.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Accelerate::vDSP_vsmsa;

// Lengths around the vector widths, so the vector body and the scalar tail both run.
TEST(vDSPTest, ScalesThenAddsEveryElement) {
  for (const std::size_t count : {0ul, 1ul, 3ul, 4ul, 7ul, 8ul, 17ul, 1000ul}) {
    SCOPED_TRACE(count);
    std::vector<float> in(count), out(count, -99.0f);
    for (std::size_t n = 0; n < count; ++n) in[n] = static_cast<float>(n) - 3.5f;
    const float multiplier = 0.5f;
    const float addend = -1.0f;
    vDSP_vsmsa(in.data(), 1, &multiplier, &addend, out.data(), 1, count);
    for (std::size_t n = 0; n < count; ++n) EXPECT_EQ(out[n], in[n] * 0.5f - 1.0f) << n;
  }
}

// Each product is rounded before the sum: a fused multiply-add, which rounds once, gives other values
// for these (x * m falls halfway between two floats, and the sum then cancels).
TEST(vDSPTest, RoundsTheProductBeforeTheSum) {
  struct Case {
    float x, multiplier, addend, twoRoundings;
  };
  const Case cases[] = {
      {1.0f + 0x1p-12f, 1.0f + 0x1p-12f, -(1.0f + 0x1p-11f), 0.0f},  // fused: 2^-24
      {4097.0f, 1.0f + 0x1p-12f, -4098.0f, 0.0f},                    // fused: 2^-12
      {-4097.0f, 1.0f + 0x1p-12f, 4098.0f, 0.0f},                    // fused: -2^-12
      {3.0f, 1.0f / 3.0f, -1.0f, 0.0f},                              // fused: 2^-25
  };
  for (const auto& [x, multiplier, addend, twoRoundings] : cases) {
    SCOPED_TRACE(x);
    ASSERT_NE(std::fma(x, multiplier, addend), twoRoundings) << "a case a fused result would pass";
    // Long enough for the vector body as well as the scalar tail.
    const std::vector<float> in(37, x);
    std::vector<float> out(in.size());
    vDSP_vsmsa(in.data(), 1, &multiplier, &addend, out.data(), 1, in.size());
    for (const float value : out) EXPECT_EQ(value, twoRoundings);
    vDSP_vsmsa(in.data(), 2, &multiplier, &addend, out.data(), 1, 3);
    EXPECT_EQ(out[0], twoRoundings) << "strided";
  }
}

TEST(vDSPTest, WorksInPlaceAndWithStrides) {
  std::vector<float> values{1, 2, 3, 4, 5, 6};
  const float two = 2.0f;
  const float one = 1.0f;
  vDSP_vsmsa(values.data(), 1, &two, &one, values.data(), 1, values.size());
  EXPECT_EQ(values, (std::vector<float>{3, 5, 7, 9, 11, 13}));

  std::vector<float> out(6, 0.0f);
  vDSP_vsmsa(values.data(), 2, &two, &one, out.data(), 3, 2);  // elements 0 and 2 into slots 0 and 3
  EXPECT_EQ(out, (std::vector<float>{7, 0, 0, 15, 0, 0}));
}

TEST(vDSPTest, SpecialValuesPassThrough) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const std::vector<float> in{nan, infinity, -infinity};
  std::vector<float> out(3);
  const float minusOne = -1.0f;
  const float zero = 0.0f;
  vDSP_vsmsa(in.data(), 1, &minusOne, &zero, out.data(), 1, in.size());
  EXPECT_TRUE(std::isnan(out[0]));
  EXPECT_EQ(out[1], -infinity);
  EXPECT_EQ(out[2], infinity);
}

}  // namespace
