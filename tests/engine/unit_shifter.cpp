// The pitch shifter: the ratio clamp, the delay's wrap, its latency, the crossfade's window,
// each tap's warp, the level compensation, the rounding of the mix before the compensation,
// reads that stay inside the rings, and a run that gives the bits of one call at a time.
// These call the engine library itself, compiled with the module's flags; the crossfade's
// and the warp's expected values are worked from the behaviour's own formulas by
// steps/make_reference.py (steps/shifter.inc).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/engine.h"
#include "support/record.h"
#include "support/ulps.h"

namespace {

struct CrossfadeCase {
    double delay;
    float tap1Weight, tap2Weight;
};

struct WarpCase {
    double delay, ratio, warp, warmth;
    float left, right;  // expected
    double delayAfter;
};

#include "steps/shifter.inc"

std::uint32_t bitsOf(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Writes a pair into the rings as the block routine does, then shifts.
StereoSample push(PitchShifter& p, float left, float right, double ratio, double warp, double warmth) {
    p.leftRing[p.stereoWriteIndex] = left;
    p.rightRing[p.stereoWriteIndex] = right;
    p.stereoWriteIndex = (p.stereoWriteIndex + 1) & (stereoRingSize - 1);
    return p.shiftPitch(ratio, warp, warmth);
}

TEST(Shifter, RatioIsHeldBetweenHalfAndDouble) {
    struct Case {
        double ratio, newDelay;
    };
    const Case cases[] = {{3.0, 99.0}, {std::nan(""), 99.0}, {2.0, 99.0}, {0.25, 100.5}, {0.5, 100.5},
                          {-1.0, 100.5}, {1.25, 99.75}};
    for (const Case& c : cases) {
        auto s = makeRecord();
        s->shifter.shiftDelay = 100.0;
        s->shifter.shiftPitch(c.ratio, 0.0, 0.0);
        EXPECT_EQ(s->shifter.shiftDelay, c.newDelay) << c.ratio;
    }
}

// Expected delays worked out by hand in double precision. The re-entry offset is the decimal
// 0.038196601125010526 exactly, two units in the last place above (3 - sqrt 5) / 20.
TEST(Shifter, DelayReentersTheWindowMovedInward) {
    struct Case {
        double delay, ratio, newDelay;
    };
    const Case cases[] = {
        {1023.5, 0.5, 0.038196601125010526},  // lands on the edge: 0 + C
        {1023.9, 0.8, 0.13819660112491958},   // (1024.1 - 1024) + C
        {0.1, 1.2, 1023.8618033988749},       // (-0.1 + 1024) - C
        {0.0, 2.0, 1022.961803398875},        // (-1 + 1024) - C
    };
    for (const Case& c : cases) {
        auto s = makeRecord();
        s->shifter.shiftDelay = c.delay;
        s->shifter.shiftPitch(c.ratio, 0.0, 0.0);
        EXPECT_EQ(s->shifter.shiftDelay, c.newDelay) << c.delay << " at ratio " << c.ratio;
    }
}

// The weighted sum of the taps is rounded to single precision before the level compensation
// multiplies it in double. Tap 1 reads 0.364562809f, tap 2 reads 0; the delay lands where
// w1 = 0.0001944193343810241 (cos = 0.999611161331238) and the single-precision ratio 0.97
// gives K = 0.99999809076802648. Rounded twice the sample has the bits 3894a44b; the fused
// form, rounding once, gives 3894a44c.
TEST(Shifter, MixIsRoundedBeforeTheLevelCompensation) {
    auto s = makeRecord();
    PitchShifter& p = s->shifter;
    const float tap = 0.364562809f;
    p.stereoWriteIndex = 1000;
    p.shiftDelay = 4.514999985695112;  // plus 1 - 0.97f gives exactly 4.544999957084882
    for (float* ring : {p.leftRing, p.rightRing}) {
        ring[1000 - 262] = tap;  // tap 1 reads 261.545 samples behind slot 1000 ...
        ring[1000 - 261] = tap;  // ... between two equal slots, so it reads the value itself
    }
    const StereoSample out = p.shiftPitch(static_cast<double>(0.97f), 0.0, 0.0);
    EXPECT_EQ(p.shiftDelay, 4.544999957084882);
    EXPECT_EQ(bitsOf(out.left), 0x3894a44bu) << std::hex << bitsOf(out.left);
    EXPECT_EQ(bitsOf(out.right), 0x3894a44bu) << std::hex << bitsOf(out.right);
}

TEST(Shifter, FreshShifterAtUnityDelaysBy768Samples) {
    auto s = makeRecord();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> left(3000), right(3000);
    for (int n = 0; n < 3000; ++n) {
        left[n] = noise(random);
        right[n] = noise(random);
        const StereoSample out = push(s->shifter, left[n], right[n], 1.0, 0.4, 0.0);
        ASSERT_EQ(out.left, n >= 768 ? left[n - 768] : 0.0f) << n;
        ASSERT_EQ(out.right, n >= 768 ? right[n - 768] : 0.0f) << n;
    }
    EXPECT_EQ(s->shifter.shiftDelay, 0.0);
}

TEST(Shifter, LevelCompensationByRatio) {
    struct Case {
        double ratio;
        float level;
    };
    const Case cases[] = {{0.998, 1.0f}, {1.0, 1.0f}, {1.002, 1.0f}, {0.5, 0.8695726f}, {1.5, 0.8695726f},
                          {2.0, 0.8695726f}};
    for (const Case& c : cases) {
        auto s = makeRecord();
        std::fill(std::begin(s->shifter.leftRing), std::end(s->shifter.leftRing), 1.0f);
        std::fill(std::begin(s->shifter.rightRing), std::end(s->shifter.rightRing), 1.0f);
        s->shifter.shiftDelay = 300.0;
        const StereoSample out = s->shifter.shiftPitch(c.ratio, 0.0, 0.0);
        if (c.level == 1.0f) {
            EXPECT_EQ(out.left, 1.0f) << c.ratio;
        } else {
            EXPECT_NEAR(out.left, c.level, 1e-7f) << c.ratio;
        }
        EXPECT_EQ(out.right, out.left);
    }
}

// Tap 2 reads half a sample before slot 0: between the last slot and the first.
TEST(Shifter, LastSlotInterpolatesTowardsTheFirst) {
    auto s = makeRecord();
    s->shifter.leftRing[stereoRingSize - 1] = 1.0f;
    s->shifter.leftRing[0] = 3.0f;
    s->shifter.shiftDelay = 0.5;
    s->shifter.stereoWriteIndex = 769;  // 769 - 256 - 512.5 - 1 = -0.5
    const StereoSample out = s->shifter.shiftPitch(1.0, 0.0, 0.0);
    EXPECT_NEAR(out.left, 2.0f, 1e-5f);
}

// Every read lies inside the rings: with ring values in [0.25, 0.75] every output lies in
// that span (times the level compensation), whatever the arguments; NaN arguments give NaN.
TEST(Shifter, ReadsStayInsideTheRings) {
    auto s = makeRecord();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> level(0.25f, 0.75f);
    for (int i = 0; i < stereoRingSize; ++i) {
        s->shifter.leftRing[i] = level(random);
        s->shifter.rightRing[i] = level(random);
    }
    const double warps[] = {0.0, 0.11, -3.0, 1e6, 1e150};
    const double warmths[] = {0.0, 0.65, 1.0, 1e5, 1e12, 1e300, -1e300};
    const double ratios[] = {0.5, 0.97, 1.0, 1.3, 2.0};
    const std::int32_t indices[] = {0, 1, 300, 8191};
    for (double warp : warps)
        for (double warmth : warmths)
            for (double ratio : ratios)
                for (std::int32_t index : indices) {
                    s->shifter.stereoWriteIndex = index;
                    const StereoSample out = s->shifter.shiftPitch(ratio, warp, warmth);
                    ASSERT_GE(out.left, 0.25f * 0.869f) << warp << " " << warmth << " " << index;
                    ASSERT_LE(out.left, 0.75f) << warp << " " << warmth << " " << index;
                    ASSERT_GE(out.right, 0.25f * 0.869f);
                    ASSERT_LE(out.right, 0.75f);
                }
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {std::nan(""), inf}) {
        EXPECT_TRUE(std::isnan(s->shifter.shiftPitch(1.1, bad, 1.0).left)) << bad;
        EXPECT_TRUE(std::isnan(s->shifter.shiftPitch(1.1, 0.5, bad).left)) << bad;
    }
}

// Sets the slots around a read position (before the write index by `behind`) to a value.
void markAround(float* ring, std::int32_t writeIndex, double behind, float value) {
    const auto centre = writeIndex - static_cast<std::int32_t>(behind);
    for (std::int32_t d = -3; d <= 3; ++d) ring[(centre + d) & (stereoRingSize - 1)] = value;
}

// With no warp tap k reads 256 + Dk + 1 slots before the write index. A left ring of ones
// at tap 1 and zeros at tap 2 gives tap 1's weight, a right ring the other way round tap 2's:
// the raised cosine (1 - cos(2 pi D / 1024)) / 2 and its complement. The cosine is the
// engine's own, within one unit in the last place.
TEST(Shifter, CrossfadeIsARaisedCosineOverTheWindow) {
    for (const CrossfadeCase& c : crossfadeCases) {
        auto s = makeRecord();
        PitchShifter& p = s->shifter;
        p.stereoWriteIndex = shiftWriteIndex;
        p.shiftDelay = c.delay;
        const double second = c.delay + 512.0 < 1024.0 ? c.delay + 512.0 : c.delay - 512.0;
        markAround(p.leftRing, shiftWriteIndex, 257.0 + c.delay, 1.0f);
        markAround(p.rightRing, shiftWriteIndex, 257.0 + second, 1.0f);
        const StereoSample out = p.shiftPitch(1.0, 0.0, 1.0);
        EXPECT_LE(ulpsBetween(out.left, c.tap1Weight), 1) << c.delay << ": " << out.left;
        EXPECT_LE(ulpsBetween(out.right, c.tap2Weight), 1) << c.delay << ": " << out.right;
    }
}

// Rings that rise (left) and fall at half the rate (right) by one unit per slot show where
// the taps read. At delay 0 tap 2 sounds alone, at 512 tap 1: each warps by its own phase.
// The sines and cosine are the engine's own, within one unit in the last place.
TEST(Shifter, EachTapWarpsByItsOwnPhaseAndDepth) {
    for (const WarpCase& c : warpCases) {
        auto s = makeRecord();
        PitchShifter& p = s->shifter;
        for (int i = 0; i < stereoRingSize; ++i) {
            p.leftRing[i] = static_cast<float>(i - (shiftWriteIndex - 800));
            p.rightRing[i] = static_cast<float>((shiftWriteIndex - 800) - i) * 0.5f;
        }
        p.stereoWriteIndex = shiftWriteIndex;
        p.shiftDelay = c.delay;
        const StereoSample out = p.shiftPitch(c.ratio, c.warp, c.warmth);
        EXPECT_LE(ulpsBetween(out.left, c.left), 2) << c.delay << ", warp " << c.warp << ": " << out.left;
        EXPECT_LE(ulpsBetween(out.right, c.right), 2) << c.delay << ", warp " << c.warp << ": " << out.right;
        EXPECT_EQ(p.shiftDelay, c.delayAfter) << c.delay;
    }
}

// The block routine shifts a chunk's samples as one run, which takes the cosine and sines in
// vectors; shiftPitch is a run of one. Over long varied calls (ratios beyond both clamps and
// NaN, warps of either sign, warmths 0 to 1, runs of every length) both give the same bits and
// leave the same delay.
TEST(Shifter, RunGivesTheBitsOfOneCallAtATime) {
    auto a = makeRecord();
    auto b = makeRecord();
    std::mt19937 random(23);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int i = 0; i < stereoRingSize; ++i) {
        a->shifter.leftRing[i] = b->shifter.leftRing[i] = noise(random);
        a->shifter.rightRing[i] = b->shifter.rightRing[i] = noise(random);
    }
    std::uniform_real_distribution<double> ratios(0.3, 2.3), warps(-3.0, 3.0), unit(0.0, 1.0);
    std::uniform_int_distribution<int> lengths(1, shiftRunCapacity);
    std::int32_t index = 77;
    for (int run = 0; run < 400; ++run) {
        const int count = lengths(random);
        const double warmth = run % 5 == 0 ? 0.0 : unit(random);
        ShiftCall calls[shiftRunCapacity];
        for (int k = 0; k < count; ++k) {
            const double ratio = k % 97 == 5 ? std::nan("") : (k % 3 == 0 ? 1.0 : ratios(random));
            calls[k] = {ratio, warps(random), index};
            index = (index + 1) & (stereoRingSize - 1);
        }
        StereoSample shifted[shiftRunCapacity];
        shiftPitchRun(a->shifter, calls, count, warmth, shifted);
        for (int k = 0; k < count; ++k) {
            b->shifter.stereoWriteIndex = calls[k].writeIndex;
            const StereoSample one = b->shifter.shiftPitch(calls[k].ratio, calls[k].warp, warmth);
            ASSERT_EQ(bitsOf(shifted[k].left), bitsOf(one.left)) << "run " << run << ", call " << k;
            ASSERT_EQ(bitsOf(shifted[k].right), bitsOf(one.right)) << "run " << run << ", call " << k;
        }
        ASSERT_EQ(a->shifter.shiftDelay, b->shifter.shiftDelay) << "run " << run;
    }
}

}  // namespace
