// The level and transient followers: their values on known inputs and the inputs they
// keep out. The checkpoints of the fixed input are worked from the behaviour's own formulas
// by steps/make_reference.py (steps/followers.inc).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "support/record.h"

namespace {

struct FollowerCheckpoint {
    double rate;
    int samples;  // taken so far
    int decimationCounter;
    // peakEnvelope, inputLevel, fastPeak, transientNorm, transient, transientLevel and the
    // four entries of fastPeakHistory
    double fields[10];
};

#include "steps/followers.inc"

// The input of the checkpoints, as in make_reference.py: multiples of 1/32, exact as floats.
void followerInput(int n, float& left, float& right) {
    if (n < 150) {
        left = static_cast<float>(8 + (n * 7) % 5) / 16.0f;
        right = -static_cast<float>(4 + (n * 3) % 11) / 16.0f;
    } else if (n < 400) {
        left = static_cast<float>(n % 4) / 16.0f;
        right = 3.0f / 16.0f;
    } else if (n < 700) {
        left = right = 0.0f;
    } else {
        left = 1.0f / 16.0f;
        right = -1.0f / 32.0f;
    }
}

// A burst, a quiet stretch under the decaying envelope, silence and a faint constant, at
// 48 and 44.1 kHz: every field of the followers at ten points on the way, which shows each
// coefficient, each comparison and the decimated update. The coefficients come from the
// rate as the record computes them; the mathematics functions' last bits allow a little.
TEST(Followers, EveryFieldAlongAFixedInput) {
    const char* names[] = {"peakEnvelope", "inputLevel", "fastPeak", "transientNorm", "transient",
                           "transientLevel", "fastPeakHistory[0]", "fastPeakHistory[1]",
                           "fastPeakHistory[2]", "fastPeakHistory[3]"};
    Record s;
    int done = 0;
    for (const FollowerCheckpoint& c : followerCheckpoints) {
        if (!s || s->sampleRate != c.rate) {
            s = makeRecord();
            s->sampleRate = c.rate;
            s->updateRateCoefficients();
            done = 0;
        }
        for (; done < c.samples; ++done) {
            float left, right;
            followerInput(done, left, right);
            s->updateFollowers(left, right);
        }
        const double got[10] = {s->peakEnvelope, s->inputLevel, s->fastPeak, s->transientNorm,
                                s->transient, s->transientLevel, s->fastPeakHistory[0],
                                s->fastPeakHistory[1], s->fastPeakHistory[2], s->fastPeakHistory[3]};
        EXPECT_EQ(s->decimationCounter, c.decimationCounter) << c.rate << " Hz, sample " << c.samples;
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(got[k], c.fields[k], 1e-12 * (std::fabs(c.fields[k]) + 1e-3))
                << names[k] << " at " << c.rate << " Hz, sample " << c.samples;
    }
}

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
