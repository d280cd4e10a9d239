// The level and transient followers: their values on known inputs and the inputs they
// keep out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "support/record.h"

namespace {

TEST(Followers, FirstFullScaleSampleAfterSilence) {
    auto s = makeRecord();
    s->updateFollowers(1.0f, 0.25f);
    EXPECT_EQ(s->peakEnvelope, 1.0);
    EXPECT_NEAR(s->inputLevel, 0.02061782, 5e-9);
}

TEST(Followers, ConstantHalfInputAtTheDecimatedUpdates) {
    auto s = makeRecord();
    struct Step {
        int sample;
        double transient;
    };
    const Step steps[] = {{96, 1.0}, {192, -1.0}, {288, 0.617}};
    int done = 0;
    for (const Step& step : steps) {
        for (; done < step.sample; ++done) s->updateFollowers(0.5f, 0.5f);
        EXPECT_EQ(s->decimationCounter, 0) << step.sample;
        EXPECT_NEAR(s->transient, step.transient, 1e-3) << step.sample;
        if (step.sample == 96) {
            EXPECT_NEAR(s->fastPeak, 0.3297, 1e-4);
            EXPECT_EQ(s->transientNorm, s->fastPeak);  // the first difference is fastPeak itself
        }
        if (step.sample == 192) {
            EXPECT_NEAR(s->transientNorm, 0.768, 1e-3);
        }
    }
    EXPECT_GT(s->inputLevel, 0.99);  // a constant input is its own peak: the level rises to 1
}

TEST(Followers, KeepOutNonFiniteAndAbsurdSamples) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float left, right;
        double peak;
    };
    const Case cases[] = {
        {1e6f, 0.0f, 0.0},  {inf, 0.5f, 0.0},   {nan, 0.5f, 0.0},   {-inf, 0.0f, 0.0},
        {0.0f, 1e6f, 0.0},  {0.2f, inf, 0.0},   {0.5f, nan, 0.5},   {999999.9f, 0.0f, 999999.9f},
    };
    for (const Case& c : cases) {
        auto s = makeRecord();
        s->updateFollowers(c.left, c.right);
        EXPECT_EQ(s->peakEnvelope, c.peak > 0.001 ? c.peak : 0.001) << c.left << ", " << c.right;
        EXPECT_EQ(s->inputLevel, c.peak > 0.0 ? 1.0 - s->attackCoeff : 0.0) << c.left << ", " << c.right;
    }
    auto s = makeRecord();
    for (int i = 0; i < 1000; ++i) s->updateFollowers(i % 3 ? nan : inf, i % 2 ? -inf : 3e38f);
    for (double v : {s->inputLevel, s->fastPeak, s->transientNorm, s->transient, s->transientLevel})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(Followers, SilenceLeavesThemAtRest) {
    auto s = makeRecord();
    for (int i = 0; i < 500; ++i) s->updateFollowers(0.0f, 0.0f);
    EXPECT_EQ(s->peakEnvelope, 0.001);
    EXPECT_EQ(s->inputLevel, 0.0);
    EXPECT_EQ(s->fastPeak, 0.0);
    EXPECT_EQ(s->transientNorm, 0.02);
    EXPECT_EQ(s->transientLevel, 0.0);
    EXPECT_EQ(s->decimationCounter, 500 % 96);
}

}  // namespace
