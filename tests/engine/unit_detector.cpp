// The pitch detector: accuracy on sines, the silence gate, the lag ranges, the frequency
// weighting, the lag choice, whole analyses of noisy rings, and every difference kernel
// against the sequential form. The weighting's values and the analyses are worked from the
// behaviour's own formulas by steps/make_reference.py (steps/detector.inc).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "support/difference_reference.h"
#include "support/signals.h"
#include "support/record.h"
#include "support/ulps.h"
#include "support/vector_paths.h"

namespace {

struct WeightCase {
    float rate;
    int lag;
    float weight;  // the weighting factor at that lag, rounded to single precision
};

struct WeightMinimum {
    float rate;
    int lag;  // of the smallest factor over the search lags
    float confidence;
};

struct DetectionCase {
    int noiseLevel;
    float rate;
    float frequency, confidence;  // expected
};

#include "steps/detector.inc"

// The rings of the analyses, as in make_reference.py: a triangle wave of period 211 and a
// hashed noise, multiples of 2**-16.
float noisyTriangle(int n, int noiseLevel) {
    std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u;
    h ^= h >> 13;
    h *= 1274126177u;
    const int noise = static_cast<int>((h >> 8) % 257) - 128;
    const int triangle = std::abs((n % 211) * 2 - 211) - 105;
    return static_cast<float>(static_cast<double>(triangle) / 128.0 + noise * noiseLevel / 65536.0);
}

// Fills the whole mono ring, oldest first, so that the newest sample sits before index 0.
template <class Source>
void fillRing(PitchDetector& d, Source source) {
    for (int n = 0; n < monoRingSize; ++n) d.monoRing[n] = source(n);
    d.monoWriteIndex = 0;
}

struct SineCase {
    double frequency;
    float rate;
};

TEST(Detector, FindsSinesWithinATenthOfAHertz) {
    const SineCase cases[] = {{220.0, 44100.0f}, {440.0, 44100.0f}, {220.0, 48000.0f}, {440.0, 48000.0f}};
    auto s = makeRecord();
    for (const SineCase& c : cases) {
        s->detector.detectorRate = c.rate;
        fillRing(s->detector, [&](int n) { return signals::sineAt(c.frequency, c.rate, n, 0.5f); });
        const PitchResult r = s->detector.detectPitch(0.35f);
        EXPECT_NEAR(r.frequency, c.frequency, 0.1) << c.frequency << " Hz at " << c.rate;
        EXPECT_GT(r.confidence, 0.99f) << c.frequency << " Hz at " << c.rate;
    }
}

// Where the write index stands in the ring does not matter: the analysis reads the newest
// samples across the ring's wrap.
TEST(Detector, ResultDoesNotDependOnTheRingPosition) {
    const std::vector<float> voiced = signals::voice({205.0, 30.0}, 48000.0, monoRingSize);
    auto reference = makeRecord();
    fillRing(reference->detector, [&](int n) { return voiced[n]; });
    const PitchResult expected = reference->detector.detectPitch(0.2f);
    ASSERT_NEAR(expected.frequency, 205.0f, 3.0f);
    for (int writeIndex : {1, 1000, 2046, 2047, 2048, 4095}) {
        auto s = makeRecord();
        // The sample of age a (0 = newest) sits one slot before the write index, less a.
        for (int age = 0; age < monoRingSize; ++age)
            s->detector.monoRing[(writeIndex - 1 - age) & (monoRingSize - 1)] = voiced[monoRingSize - 1 - age];
        s->detector.monoWriteIndex = writeIndex;
        const PitchResult r = s->detector.detectPitch(0.2f);
        EXPECT_EQ(r.frequency, expected.frequency) << writeIndex;
        EXPECT_EQ(std::memcmp(s->detector.yinDifference, reference->detector.yinDifference,
                              sizeof s->detector.yinDifference), 0) << writeIndex;
    }
}

// A sine whose period is exactly the longest lag is chosen there, where the integer lag
// stands: the result is the rate over that lag, with full confidence.
TEST(Detector, LongestLagKeepsTheIntegerLag) {
    auto s = makeRecord();
    const int period = 738;
    fillRing(s->detector, [&](int n) { return signals::sineAt(1.0, period, n % period, 0.5f); });
    const PitchResult r = s->detector.detectPitch(0.35f);
    EXPECT_EQ(r.frequency, 48000.0f / static_cast<float>(period));
    EXPECT_EQ(r.confidence, 1.0f);
}

// The weighting kept per rate follows a rate change: each analysis equals that of an
// instance that only ever ran at the new rate.
TEST(Detector, RateChangeRenewsTheWeighting) {
    auto changed = makeRecord();
    auto source = [](int n) { return signals::sineAt(233.0, 44100.0, n, 0.5f); };
    fillRing(changed->detector, source);
    changed->detector.detectPitch(0.35f);  // at 48 kHz
    for (float rate : {44100.0f, 96000.0f, 48000.0f}) {
        auto fresh = makeRecord();
        fresh->detector.detectorRate = rate;
        fillRing(fresh->detector, source);
        changed->detector.detectorRate = rate;
        const PitchResult a = changed->detector.detectPitch(0.35f);
        const PitchResult b = fresh->detector.detectPitch(0.35f);
        EXPECT_EQ(a.frequency, b.frequency) << rate;
        EXPECT_EQ(a.confidence, b.confidence) << rate;
        const int lags = detectorLagRange(rate).maxLag + 1;  // entries above stay as they were
        EXPECT_EQ(std::memcmp(changed->detector.yinNormalized, fresh->detector.yinNormalized,
                              lags * sizeof(float)), 0) << rate;
    }
}

TEST(Detector, SilenceGateAtItsThreshold) {
    auto s = makeRecord();
    fillRing(s->detector, [](int n) { return signals::sineAt(440.0, 48000.0, n, 0.5f); });
    const float sentinel = -7.0f;
    std::fill(std::begin(s->detector.yinDifference), std::end(s->detector.yinDifference), sentinel);

    const PitchResult below = s->detector.detectPitch(std::nextafter(0.003f, 0.0f));
    EXPECT_EQ(below.frequency, 0.0f);
    EXPECT_EQ(below.confidence, 0.0f);
    for (float v : s->detector.yinDifference) ASSERT_EQ(v, sentinel);

    const PitchResult at = s->detector.detectPitch(0.003f);
    EXPECT_NEAR(at.frequency, 440.0f, 0.1f);
    EXPECT_NE(s->detector.yinDifference[1], sentinel);
    EXPECT_EQ(s->detector.yinDifference[739], sentinel);  // beyond the longest lag at 48 kHz

    // A block RMS that is not a number does not close the gate.
    EXPECT_NEAR(s->detector.detectPitch(std::numeric_limits<float>::quiet_NaN()).frequency, 440.0f, 0.1f);
}

// Every difference is 0, so every normalized value is 1 times its weighting: the global
// minimum wins with a confidence of at most 0.08, too low for a pitch.
TEST(Detector, ConstantRingGivesNoPitch) {
    auto s = makeRecord();
    for (float level : {0.25f, 0.0f}) {
        fillRing(s->detector, [&](int) { return level; });
        const PitchResult r = s->detector.detectPitch(0.25f);
        EXPECT_EQ(r.frequency, 0.0f);
        EXPECT_GT(r.confidence, 0.0f);
        EXPECT_LE(r.confidence, 0.08f);
        for (int lag = 43; lag <= 738; ++lag) {
            ASSERT_GE(s->detector.yinNormalized[lag], 0.92f);
            ASSERT_LE(s->detector.yinNormalized[lag], 1.08f);
            ASSERT_LE(1.0f - s->detector.yinNormalized[lag], r.confidence);  // the minimum wins
        }
    }
}

// On a constant ring every normalized value is 1 before the weighting, so what is left is
// the weighting factor itself: its value at lags across the search, where the sine and cosine
// of the frequency pull it up and down. Below the search the values stay unweighted; the
// global minimum takes the lag of the smallest factor.
TEST(Detector, ConstantRingShowsTheWeighting) {
    for (const WeightMinimum& m : weightMinima) {
        auto s = makeRecord();
        s->detector.detectorRate = m.rate;
        fillRing(s->detector, [](int) { return 0.25f; });
        const PitchResult r = s->detector.detectPitch(0.25f);
        EXPECT_EQ(r.frequency, 0.0f) << m.rate;
        EXPECT_LE(ulpsBetween(r.confidence, m.confidence), 2) << m.rate << ": " << r.confidence;
        const LagRange range = detectorLagRange(m.rate);
        EXPECT_EQ(s->detector.yinNormalized[range.minLag - 1], 1.0f) << m.rate;
        for (const WeightCase& c : weightCases) {
            if (c.rate != m.rate) continue;
            EXPECT_LE(ulpsBetween(s->detector.yinNormalized[c.lag], c.weight), 1)
                << "lag " << c.lag << " at " << c.rate << ": " << s->detector.yinNormalized[c.lag];
        }
    }
}

// From a clean triangle (a value of 0 at its period: confidence 1) to one so noisy that the
// best lag's confidence falls below 0.4 (no pitch, that confidence): the chosen lag, the
// confidence and the parabolic refinement of each. The weighting's last bits allow a little.
TEST(Detector, NoisyTrianglesFromDifferenceToRefinement) {
    for (const DetectionCase& c : detectionCases) {
        auto s = makeRecord();
        s->detector.detectorRate = c.rate;
        fillRing(s->detector, [&](int n) { return noisyTriangle(n, c.noiseLevel); });
        const PitchResult r = s->detector.detectPitch(0.3f);
        EXPECT_NEAR(r.frequency, c.frequency, 1e-6f * c.frequency) << "noise " << c.noiseLevel << " at " << c.rate;
        EXPECT_LE(ulpsBetween(r.confidence, c.confidence), 2) << "noise " << c.noiseLevel << " at " << c.rate
                                                              << ": " << r.confidence;
    }
}

// A power-of-two scaling of the ring scales every difference exactly and leaves every
// normalized value as it was: a quiet voice is found as a loud one is.
TEST(Detector, QuietRingGivesWhatALoudOneGives) {
    auto loud = makeRecord();
    auto quiet = makeRecord();
    fillRing(loud->detector, [](int n) { return noisyTriangle(n, 200); });
    fillRing(quiet->detector, [](int n) { return noisyTriangle(n, 200) * 0x1p-16f; });
    const PitchResult a = loud->detector.detectPitch(0.3f);
    const PitchResult b = quiet->detector.detectPitch(0.3f);
    EXPECT_GT(a.frequency, 0.0f);
    EXPECT_EQ(b.frequency, a.frequency);
    EXPECT_EQ(b.confidence, a.confidence);
}

TEST(Detector, LagRangesFollowTheRate) {
    struct Case {
        float rate;
        bool valid;
        int minLag, maxLag;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {22050.0f, true, 20, 339}, {44100.0f, true, 40, 678}, {48000.0f, true, 43, 738},
        {96000.0f, true, 87, 1023}, {64.0f, false, 0, 0},     {0.0f, false, 0, 0},
        {-48000.0f, false, 0, 0},   {inf, false, 0, 0},       {std::nanf(""), false, 0, 0},
    };
    for (const Case& c : cases) {
        const LagRange r = detectorLagRange(c.rate);
        EXPECT_EQ(r.valid, c.valid) << c.rate;
        if (!c.valid) continue;
        EXPECT_EQ(r.minLag, c.minLag) << c.rate;
        EXPECT_EQ(r.maxLag, c.maxLag) << c.rate;
    }
    // A rate so high that the shortest lag lies beyond the longest: no search at all.
    const LagRange huge = detectorLagRange(3.0e12f);
    EXPECT_TRUE(huge.valid);
    EXPECT_GT(huge.minLag, huge.maxLag);
    EXPECT_EQ(huge.maxLag, 1023);
}

TEST(Detector, UnusableRatesGiveNoPitch) {
    auto s = makeRecord();
    fillRing(s->detector, [](int n) { return signals::sineAt(440.0, 48000.0, n, 0.5f); });
    for (float rate : {std::numeric_limits<float>::infinity(), 3.0e12f, 10.0f}) {
        s->detector.detectorRate = rate;
        const PitchResult r = s->detector.detectPitch(0.35f);
        EXPECT_EQ(r.frequency, 0.0f) << rate;
        EXPECT_EQ(r.confidence, 0.0f) << rate;
    }
}

TEST(Detector, LagChoice) {
    std::vector<float> v(1024, 0.5f);
    v[50] = 0.3f;
    v[60] = 0.3f;
    EXPECT_EQ(chooseLag(v.data(), 43, 738), 50) << "equal minima: the smaller lag";
    v[200] = 0.14f;
    v[201] = 0.1f;
    v[202] = 0.05f;
    v[203] = 0.07f;
    v[300] = 0.01f;
    EXPECT_EQ(chooseLag(v.data(), 43, 738), 202) << "first below the threshold, down its slope";
    EXPECT_EQ(chooseLag(v.data(), 43, 201), 201) << "the slope stops at the longest lag";
    v[203] = 0.05f;
    EXPECT_EQ(chooseLag(v.data(), 43, 738), 202) << "the slope stops at an equal value";

    // The threshold is 0.15, strict: values just above and at it do not pass, one just below
    // does (and a far smaller one later does not win over it).
    std::vector<float> t(1024, 0.5f);
    t[60] = std::nextafter(0.15f, 1.0f);
    t[70] = 0.15f;
    t[80] = std::nextafter(0.15f, 0.0f);
    t[81] = 0.2f;
    t[90] = 0.13f;
    t[300] = 0.01f;
    EXPECT_EQ(chooseLag(t.data(), 43, 738), 80) << "the first value below 0.15";
    t[80] = 0.5f;
    EXPECT_EQ(chooseLag(t.data(), 43, 738), 90) << "0.15 itself does not pass";
    t[90] = 0.5f;
    EXPECT_EQ(chooseLag(t.data(), 43, 738), 300) << "none below: the global minimum";

    std::vector<float> nan(1024, std::nanf(""));
    EXPECT_EQ(chooseLag(nan.data(), 43, 738), -1);
    nan[400] = 0.9f;
    EXPECT_EQ(chooseLag(nan.data(), 43, 738), 400);
    std::vector<float> large(1024, 2e9f);
    EXPECT_EQ(chooseLag(large.data(), 43, 738), -1);
}

// A sample history of each kind the kernels meet, newest first.
std::vector<float> history(int kind) {
    std::vector<float> h(differenceHistoryLength);
    std::mt19937 random(17 + kind);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const std::vector<float> voiced = signals::voice({180.0, 30.0}, 48000.0, differenceHistoryLength);
    for (int j = 0; j < differenceHistoryLength; ++j) {
        switch (kind) {
            case 0: h[j] = voiced[j]; break;
            case 1: h[j] = noise(random); break;
            case 2: h[j] = noise(random) * 3.0e18f; break;  // squares near the float limit
            default: h[j] = noise(random) * 1.0e-21f; break;  // squares below the normal range
        }
    }
    return h;
}

class DifferenceKernelOnPath : public OnEveryPath {};

TEST_P(DifferenceKernelOnPath, MatchesTheSequentialForm) {
    const int lagCounts[] = {1023, 738, 339, 17, 1};
    for (int kind = 0; kind < 4; ++kind) {
        const std::vector<float> h = history(kind);
        for (int lags : lagCounts) {
            std::vector<float> expected(1024, -1.0f);
            differenceSequential(h.data(), lags, expected.data());
            std::vector<float> got(1024, -1.0f);  // untouched beyond the lags asked for
            differenceKernelFor(GetParam())(h.data(), lags, got.data());
            EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0)
                << "signal " << kind << ", " << lags << " lags";
        }
    }
}

VIRESKA_ON_EVERY_PATH(DifferenceKernelOnPath);

TEST(DifferenceKernels, TheWidestSupportedPathIsSelected) {
    if (std::getenv("VIRESKA_VECTOR_PATH") != nullptr) GTEST_SKIP() << "a path is pinned";
    VectorPath widest = VectorPath::baseline;
    for (int p = 0; p < vectorPathCount; ++p)
        if (vectorPathSupported(static_cast<VectorPath>(p))) widest = static_cast<VectorPath>(p);
    EXPECT_EQ(selectedDifferenceKernel, differenceKernelFor(widest)) << vectorPathName(widest);
}

}  // namespace
