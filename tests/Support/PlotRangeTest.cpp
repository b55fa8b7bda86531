/*
 * Tests the plot-range helpers over double, float and long double: padding of the first and last
 * values, choice of a major tick interval, a decade scale below the maximum, and SI-prefix units
 * for a maximum or for a single value. Each check walks a table of inputs and expected results,
 * with float runs held to looser tolerances than double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Support/PlotRange.hpp"

namespace {

using namespace Support;

// Takes the values by copy and expects exactly two results, compared to 1e-6 so the float and long
// double cases can share the check.
template <class T>
void expectRange(std::vector<T> values, T lower, T upper) {
  const auto range = getOptimumPlotRange(values);
  ASSERT_EQ(range.size(), 2U);
  EXPECT_NEAR(range[0], lower, 1e-6);
  EXPECT_NEAR(range[1], upper, 1e-6);
}

TEST(PlotRangeTest, PadsTheEndsByATwentiethOfTheSpan) {
  // A span of 10 pads each end by 0.5; with reversed ends the padding follows the order given, so
  // {10, 0} gives 10.5 then -0.5.
  expectRange<double>({0, 10}, -0.5, 10.5);
  expectRange<double>({1, 3}, 0.9, 3.1);
  expectRange<double>({10, 0}, 10.5, -0.5);
  expectRange<double>({0, 10, 1000}, -0.5, 10.5);  // only the two ends count
  // With equal ends the expected bounds are the value times 0.9 and times 1.4: 2 gives 1.8 and
  // 2.8, -2 gives -1.8 and -2.8, and 0 stays 0 at both ends.
  expectRange<double>({2, 2}, 1.8, 2.8);
  expectRange<double>({5, 5}, 4.5, 7);
  expectRange<double>({-2, -2}, -1.8, -2.8);
  expectRange<double>({0, 0}, 0, 0);
  expectRange<float>({0, 10}, -0.5f, 10.5f);
  expectRange<float>({5, 5}, 4.5f, 7.0f);
  expectRange<long double>({1, 3}, 0.9L, 3.1L);
  // Missing ends are a zero span.
  expectRange<double>({5}, 4.5, 7);
  expectRange<double>({}, 0, 0);
}

TEST(PlotRangeTest, TicksAreOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double span;
    double scale;
    double interval;
  };
  // Each case runs over the ends 1 and 1 + span; the scale argument changes the pick, so span 60
  // gives 10 at scale 1 and 5 at scale 0.5.
  const Case cases[] = {
      {50, 1, 10},     {30, 1, 5},  {10, 1, 2},   {3, 1, 0.5},    {0.3, 1, 0.2},
      {0.05, 1, 0.02}, {40, 1, 5},  // q exactly 4: the half band
      {15, 1, 2},                   // q exactly 1.5: the fifth band
      {16, 1, 5},      {60, 1, 10}, {60, 0.5, 5}, {100, 0.5, 10}, {1e6, 1, 2e5},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.span);
    EXPECT_NEAR(getOptimimumMajorInterval(std::vector{1.0, 1.0 + test.span}, test.scale), test.interval,
                test.interval * 1e-9);
    // The float run allows a relative error of 1e-5, since 1 + span loses digits in single
    // precision.
    EXPECT_NEAR(getOptimimumMajorInterval(std::vector{1.0f, 1.0f + static_cast<float>(test.span)},
                                          static_cast<float>(test.scale)),
                test.interval, test.interval * 1e-5);
  }
  // Equal ends give 0, reversed ends give NaN, and one value or none gives 0.
  EXPECT_EQ(getOptimimumMajorInterval(std::vector{3.0, 3.0}, 1.0), 0.0);
  EXPECT_TRUE(std::isnan(getOptimimumMajorInterval(std::vector{3.0, 1.0}, 1.0)));
  EXPECT_EQ(getOptimimumMajorInterval(std::vector{3.0}, 1.0), 0.0);
  EXPECT_EQ(getOptimimumMajorInterval(std::vector<float>{}, 1.0f), 0.0f);
}

TEST(PlotRangeTest, AmplitudeScaleIsTheDecadeBelowTheMaximum) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> values;
    double scale;
  };
  // A maximum of exactly 10 or 100 falls into the decade below it (10 gives 1, 100 gives 10) while
  // 10.01 and 101 step up; a NaN is passed over unless it comes first, {-500, -3} gives 1, a 0
  // maximum gives 0 and no values give 1.
  const Case cases[] = {
      {{3, 7, 5}, 1}, {{0.02, 0.05}, 0.01}, {{100}, 10},  {{101}, 100},       {{-500, -3}, 1},  {{9.99}, 1},
      {{10}, 1},      {{10.01}, 10},        {{0, -1}, 0}, {{1, nan, 50}, 10}, {{nan, 50}, nan}, {{}, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.values));
    const double scale = scaleAmplitude(test.values);
    if (std::isnan(test.scale)) {
      EXPECT_TRUE(std::isnan(scale));
      continue;
    }
    EXPECT_NEAR(scale, test.scale, test.scale * 1e-12);
    // The same values are repeated in single precision, where the relative tolerance widens to
    // 1e-6.
    std::vector<float> single(test.values.begin(), test.values.end());
    EXPECT_NEAR(scaleAmplitude(single), static_cast<float>(test.scale), test.scale * 1e-6);
  }
}

TEST(PlotRangeTest, AmplitudeUnitsFallADecadeBelowTheLogarithm) {
  struct Case {
    double maximum;
    const char* unit;
    double factor;
  };
  // The prefix sits one decade below the maximum's logarithm: 100 stays unprefixed while 101 moves
  // to k, 1 already takes m with factor 1e3, and 0 falls to the smallest prefix, f.
  const Case cases[] = {
      {250000, "M", 1e-6}, {101, "k", 1e-3},   {100, "", 1},      {5, "", 1},       {1, "m", 1e3},
      {0.9, "m", 1e3},     {0.05, "m", 1e3},   {0.001, "µ", 1e6}, {2e-6, "µ", 1e6}, {5e-9, "n", 1e9},
      {3e-12, "p", 1e12},  {1e-13, "f", 1e15}, {0, "f", 1e15},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.maximum);
    // Starting from a non-empty unit shows the call overwrites it, down to the empty unit for an
    // empty input.
    std::string unit = "stale";
    EXPECT_DOUBLE_EQ(scaleAmplitudeForOptimumUnit(std::vector{test.maximum}, unit), test.factor);
    EXPECT_EQ(unit, test.unit);
    std::string singleUnit = "stale";
    EXPECT_FLOAT_EQ(scaleAmplitudeForOptimumUnit(std::vector{static_cast<float>(test.maximum)}, singleUnit),
                    static_cast<float>(test.factor));
    EXPECT_EQ(singleUnit, test.unit);
  }
  std::string unit = "stale";
  EXPECT_EQ(scaleAmplitudeForOptimumUnit(std::vector<double>{}, unit), 1.0);
  EXPECT_EQ(unit, "");
}

TEST(PlotRangeTest, ValueUnitsFollowTheValuesOwnDecade) {
  struct Case {
    double x;
    const char* unit;
    double factor;
  };
  // Here the unit follows the value's own decade: 1e5 gives M and 99999 gives k, while 0 and -250
  // fall to f.
  const Case cases[] = {
      {250, "k", 1e-3},   {0.05, "m", 1e3},   {1, "", 1},           {5e-7, "n", 1e9}, {1e5, "M", 1e-6},
      {99999, "k", 1e-3}, {2e-12, "p", 1e12}, {9.9e-13, "f", 1e15}, {0, "f", 1e15},   {-250, "f", 1e15},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.x);
    // OptimumUnit is compared whole for double; the float result is checked field by field.
    EXPECT_EQ(scaleValueForOptimumUnit(test.x), (OptimumUnit<double>{test.factor, test.unit}));
    const auto single = scaleValueForOptimumUnit(static_cast<float>(test.x));
    EXPECT_EQ(single.factor, static_cast<float>(test.factor));
    EXPECT_EQ(single.unit, test.unit);
  }
}

}  // namespace
