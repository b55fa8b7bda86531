/*
 * Checks VoltFormatter and TimeFormatter against one table of float inputs, and against inputs of
 * other types. Each table row holds a value and the text that each formatter must give. Values at
 * a threshold, and the float just below it, fix where each formatter moves between V, mV and µV
 * and how many decimals it shows. The second test expects text only for a float held in Any, or
 * for an NSNumber passed to stringForObjectValue whose value fits a float.
 */
#include "Support/VoltFormatter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Support/TimeFormatter.hpp"

namespace {

using Foundation::Any;

// Returns the next float from threshold toward zero, so for a positive threshold it is the largest
// float below it. For example, below(1.0f) is 1 - 2^-24, which the table expects to read 1000mV
// and not 1.0V.
float below(float threshold) { return std::nextafter(threshold, 0.0f); }

TEST(VoltFormatterTest, BothLaddersAtTheirSinglePrecisionThresholds) {
  struct Case {
    float v;
    const char* volt;
    const char* time;
  };
  const Case cases[] = {
      {0.0f, "", ""},
      {-0.0f, "", ""},
      {2.345f, "2.3V", "2.3V"},
      {1.0f, "1.0V", "1.0V"},
      {below(1.0f), "1000mV", "1000mV"},
      {0.5f, "500mV", "500mV"},
      {0.1f, "100mV", "100mV"},
      {below(0.1f), "100.0mV", "100.0mV"},
      {0.05f, "50.0mV", "50.0mV"},
      {0.01f, "10.0mV", "10.0mV"},
      {below(0.01f), "10.00mV", "10000µV"},
      {0.0015f, "1.50mV", "1500µV"},
      {0.001f, "1.00mV", "1000µV"},
      {below(0.001f), "1000µV", "1000µV"},
      {0.0005f, "500µV", "500µV"},
      {-0.5f, "-500000µV", "-500000µV"},  // the tests compare the signed value
      {HUGE_VALF, "infV", "infV"},
      {-HUGE_VALF, "-infµV", "-infµV"},
      {std::numeric_limits<float>::quiet_NaN(), "", "nanµV"},
      {-std::numeric_limits<float>::quiet_NaN(), "", "nanµV"},  // the NaN of 0/0: no minus either
  };
  const Support::VoltFormatter volt;
  const Support::TimeFormatter time;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.v);
    // The two formatters share every expectation except just below 0.01 and 0.001 and for NaN,
    // which is where their ladders differ.
    EXPECT_EQ(volt.string(Any(test.v)), test.volt);
    EXPECT_EQ(time.string(Any(test.v)), test.time);
  }
}

TEST(VoltFormatterTest, OnlySinglePrecisionValuesHaveAText) {
  const Support::VoltFormatter volt;
  const Support::TimeFormatter time;
  for (const Any& value : {Any(0.5), Any(1), Any(std::string("0.5")), Any()}) {
    EXPECT_EQ(volt.string(value), "");
    EXPECT_EQ(time.string(value), "");
  }
  EXPECT_EQ(volt.stringForObjectValue(Any(Foundation::NSNumber(0.5))), "500mV");
  EXPECT_EQ(time.stringForObjectValue(Any(Foundation::NSNumber(0.5f))), "500mV");
  EXPECT_EQ(volt.stringForObjectValue(Any(Foundation::NSNumber(1e300))), "") << "out of single-precision range";
}

}  // namespace
