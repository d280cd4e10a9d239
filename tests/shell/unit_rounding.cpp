// Halves away from zero, and the values next to a half that a naive rounding gets wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/param_readings.h"
#include "shell/rounding.h"

namespace {

// below is the largest float under 0.5. Adding 0.5 to it rounds to 1.0 in float arithmetic, yet it
// must still give 0. 2.49999976f is likewise the float just under 2.5.
TEST(Rounding, SinglePrecision) {
    const float below = std::nextafter(0.5f, 0.0f);
    const struct {
        float x, rounded;
    } cases[] = {{0.5f, 1.0f},   {-0.5f, -1.0f}, {below, 0.0f},   {-below, -0.0f},
                 {1.5f, 2.0f},   {2.5f, 3.0f},   {5.5f, 6.0f},    {2.49999976f, 2.0f},
                 {0.0f, 0.0f},   {8388607.5f, 8388608.0f},        {16777216.0f, 16777216.0f},
                 {-2.5f, -3.0f}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfAway(c.x), c.rounded) << c.x;
    EXPECT_TRUE(std::isnan(roundHalfAway(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(roundHalfAway(std::numeric_limits<float>::infinity()),
              std::numeric_limits<float>::infinity());
}

// 4503599627370497 is 2^52 + 1, where doubles are one apart, so adding a half is inexact and the
// value must come back unchanged.
TEST(Rounding, DoublePrecision) {
    const double below = std::nextafter(0.5, 0.0);
    const struct {
        double x, rounded;
    } cases[] = {{0.5, 1.0},   {-0.5, -1.0},  {below, 0.0},  {61.5, 62.0}, {123.08, 123.0},
                 {-61.5, -62.0}, {4503599627370497.0, 4503599627370497.0}, {1e300, 1e300}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfAway(c.x), c.rounded) << c.x;
}

// 0.5 lands on root key 6, as 5.5 does under halves away from zero. scaleIndex turns from 0 to 1
// exactly at 0.125, and the out-of-range 7 and NaN give 4 and 0.
TEST(Rounding, IndexReadingsClamp) {
    EXPECT_EQ(rootKeyIndex(0.0f), 0);
    EXPECT_EQ(rootKeyIndex(1.0f), 11);
    EXPECT_EQ(rootKeyIndex(0.5f), 6);
    EXPECT_EQ(scaleIndex(0.125f), 1);
    EXPECT_EQ(scaleIndex(std::nextafter(0.125f, 0.0f)), 0);
    EXPECT_EQ(scaleIndex(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(scaleIndex(7.0f), 4);
}

}  // namespace
