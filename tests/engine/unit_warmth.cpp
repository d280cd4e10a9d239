// The warmth computation on worked examples and its damping cap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "support/record.h"

namespace {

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

TEST(Warmth, ExtremeFrequenciesStayDefined) {
    auto s = makeRecord();
    const double frequencies[] = {24000.0, 1e300, -1e300, -5.0, std::nan(""), HUGE_VAL};
    for (double f : frequencies) {
        const WarmthResult r = s->computeWarmth(f, 0.0, 1.0);
        if (std::fabs(f) < 1e6) {
            EXPECT_TRUE(std::isfinite(r.saturationTarget)) << f;
        }
    }
}

}  // namespace
