// The warmth computation on worked examples and its damping cap. The table of cases is
// worked from the behaviour's own formula by steps/make_reference.py (steps/warmth.inc).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/engine.h"
#include "support/record.h"

namespace {

struct WarmthCase {
    double frequency, cents, warmth, sampleRate, inputLevel, transientLevel;
    double saturation, warp;  // expected
};

#include "steps/warmth.inc"

struct Example {
    double frequency, cents, warmth, inputLevel;
    double saturation, warp;
};

// Values to seven decimals; the mathematics functions allow a few units in the last place.
TEST(Warmth, WorkedExamples) {
    const Example examples[] = {
        {440.0, 0.0, 1.0, 0.0, 0.1215939, 0.1130531},
        {440.0, 0.0, 0.65, 0.5, 0.1081306, 0.1130531},
        {150.0, -20.0, 1.0, 0.2, 0.1447177, -0.0119264},
    };
    auto s = makeRecord();
    for (const Example& e : examples) {
        s->inputLevel = e.inputLevel;
        s->transientLevel = 0.0;
        const WarmthResult r = s->computeWarmth(e.frequency, e.cents, e.warmth);
        EXPECT_NEAR(r.saturationTarget, e.saturation, 6e-8) << e.frequency << " Hz, " << e.cents;
        EXPECT_NEAR(r.warpControl, e.warp, 6e-8) << e.frequency << " Hz, " << e.cents;
    }
}

// Every term at work: the prime term (1078.5 Hz at 48 kHz lies just past the edge of bin 23;
// 1000 Hz at 44.1 kHz is in it too), four rates, both signs of cents and of the transient
// level, damping by the level and by the cents, the damping's cap of 4 at 300 cents, and an
// estimate so far above the voice that the tone term's factor drops below its cap of 5. The
// mathematics functions' last bits allow a few units of 1e-16.
TEST(Warmth, TableOfCases) {
    for (const WarmthCase& c : warmthCases) {
        auto s = makeRecord();
        s->sampleRate = c.sampleRate;
        s->inputLevel = c.inputLevel;
        s->transientLevel = c.transientLevel;
        const WarmthResult r = s->computeWarmth(c.frequency, c.cents, c.warmth);
        EXPECT_NEAR(r.saturationTarget, c.saturation, 1e-14 * std::fabs(c.saturation))
            << c.frequency << " Hz, " << c.cents << " cents at " << c.sampleRate;
        EXPECT_NEAR(r.warpControl, c.warp, 1e-14 * std::fabs(c.warp))
            << c.frequency << " Hz, " << c.cents << " cents at " << c.sampleRate;
    }
}

TEST(Warmth, NoWarmthNoSaturation) {
    auto s = makeRecord();
    const WarmthResult none = s->computeWarmth(300.0, 12.0, 0.0);
    const WarmthResult full = s->computeWarmth(300.0, 12.0, 1.0);
    EXPECT_EQ(none.saturationTarget, 0.0);
    EXPECT_EQ(none.warpControl, full.warpControl);
}

// At 300 cents the damping value is about 9 and is held at 4: a larger input level (which
// raises only the damping term here) changes nothing.
TEST(Warmth, DampingIsCappedAtFour) {
    auto s = makeRecord();
    s->inputLevel = 0.0;
    const double capped = s->computeWarmth(440.0, 300.0, 1.0).saturationTarget;
    s->inputLevel = 4.9;
    EXPECT_EQ(s->computeWarmth(440.0, 300.0, 1.0).saturationTarget, capped);
    EXPECT_GT(capped, 0.0);
}

// At or above half the rate the prime bin is 512 and below zero it is 0; neither is prime, so
// the prime term is 0 there, and it counts as soon as that one flag is set.
TEST(Warmth, FrequenciesOutsideTheBandUseTheEdgeBins) {
    struct Case {
        double frequency;
        int bin;
    };
    const Case cases[] = {{24000.0, 512}, {30000.0, 512}, {-5.0, 0}, {-700.0, 0}};
    auto s = makeRecord();
    const std::vector<bool> built = s->primeFlags;
    for (const Case& c : cases) {
        s->primeFlags = built;
        const double asBuilt = s->computeWarmth(c.frequency, 0.0, 1.0).saturationTarget;
        s->primeFlags.assign(built.size(), false);
        EXPECT_EQ(s->computeWarmth(c.frequency, 0.0, 1.0).saturationTarget, asBuilt) << c.frequency;
        s->primeFlags[c.bin] = true;
        EXPECT_NE(s->computeWarmth(c.frequency, 0.0, 1.0).saturationTarget, asBuilt) << c.frequency;
    }
}

// Nothing beyond the two clamps is checked, worked out by hand: at +-1e300 Hz the cube of
// omega overflows, so B and with it G and the target go to the infinity of the frequency's
// sign (A stays finite, the tangent of A - B is -+1); an infinite or NaN frequency gives NaN.
TEST(Warmth, ExtremeFrequencies) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double frequency, saturation, warp;
    };
    const Case cases[] = {{1e300, inf, inf}, {-1e300, -inf, -inf}, {inf, nan, nan}, {nan, nan, nan}};
    auto s = makeRecord();
    for (const Case& c : cases) {
        const WarmthResult r = s->computeWarmth(c.frequency, 0.0, 1.0);
        if (std::isnan(c.saturation)) {
            EXPECT_TRUE(std::isnan(r.saturationTarget)) << c.frequency;
            EXPECT_TRUE(std::isnan(r.warpControl)) << c.frequency;
        } else {
            EXPECT_EQ(r.saturationTarget, c.saturation) << c.frequency;
            EXPECT_EQ(r.warpControl, c.warp) << c.frequency;
        }
    }
}

}  // namespace
